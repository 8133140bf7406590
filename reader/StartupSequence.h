#pragma once
// The reader's start-up.
//
// StartupSequence() is the reader's whole start-up, run first by main(): the
// data-access check and question, the data-file checks (FileChecks.h), the
// single-instance marker, the windows created in their fixed order, the
// database password and connection, the settings of the table `about`, and
// the message loop. It returns when the program ends.
//
// A failure after the checks (the connection, the contents tree, a welcome
// picture that is not a JPEG, a colour that is not a decimal integer, a
// version text that is not a number) shows one standard error box with the
// failure's message and ends the start-up before any window is shown;
// StartupState().failed then says so. StartupSequence() itself never throws.
//
// Test seams: the working folder is the current directory, the settings
// store, message boxes, shell, timers and the "Windows directory" are the
// platform's seams, and Application().SetMessageLoop() replaces the loop.

#include "platform/system/InstanceMarker.h"
#include "reader/DataAccessCheck.h"

#include <QByteArray>
#include <QString>

namespace folistra {

// Follows the book's title in the application title.
inline constexpr char kAuthorSuffix[] = " — Издательство «Фолистра»";

// What the start-up found and did (kept for the life of the process).
struct TStartupState {
    TDataAccessVersion version;
    bool stop = false;    // ended before any window was created
    bool failed = false;  // ended by an error after the windows were created
    QString error;        // that error's message
    platform::TInstanceMarker instanceMarker;
};

void StartupSequence();
TStartupState &StartupState();

// The database password built from the carrier at start-up.
extern QByteArray DatabasePassword;

} // namespace folistra
