#pragma once
// Message boxes in the old system's shape: MessageBox(text, caption, flags)
// with MB_* flags, returning ID* answers.
//
// Every box of the programs goes through the current MessageBoxService. The
// default one shows a QMessageBox (Qt's own button texts) owned by the
// active window; tests install a MessageBoxRecorder that scripts the answers
// and records every box. Nothing here throws.

#include <QString>

namespace platform {

// Buttons (low nibble).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;

// Icons (second nibble).
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// Owner hint: the box belongs to the application (no effect beyond
// recording; the box is always modal to the application).
inline constexpr unsigned MB_APPLMODAL = 0x0;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Where message boxes go. Implementations must not throw.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const QString &text, const QString &caption, unsigned flags) = 0;
};

// Shows a box through the current service and returns the answer.
int MessageBox(const QString &text, const QString &caption, unsigned flags);

// The answer a box of these flags gives when nobody picks: its first button
// (IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO(CANCEL), ...).
int DefaultAnswer(unsigned flags);

// Replaces the service (not owned); nullptr returns to the default one.
// Returns the replaced service (nullptr for the default one).
MessageBoxService *SetMessageBoxService(MessageBoxService *service);

} // namespace platform
