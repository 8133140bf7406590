#pragma once
// A reader run in a sandbox: its own working folder with a book, its own
// settings store and "Windows directory", recorded message boxes and shell
// requests, a hand-driven timer clock and fixed screen metrics. Windows made
// by the start-up are destroyed when the fixture ends.

#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/system/ShellRecorder.h"
#include "platform/ui/ManualTimerClock.h"
#include "tools/makebook/Book.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace spine {

// A small picture as JPEG bytes.
QByteArray TestJpeg(int width, int height);
// A small About text.
QByteArray TestAboutRtf();
// A book the start-up accepts: three sections with text, and all five about rows.
makebook::Book SmallBook();

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `book` into the working folder (replacing what is there).
    void WriteBook(const makebook::Book &book);
    // Stores a data-access version; nullopt removes the key.
    void SetDataAccessVersion(const std::optional<QString> &version);
    // Removes a file of the working folder.
    void RemoveFile(const QString &name);
    QString MarkerPath() const;

    // Runs StartupSequence; `insideLoop` (if any) runs in place of the message
    // loop. Returns whether the loop was entered.
    bool RunStartup(const std::function<void()> &insideLoop = {});

    QTemporaryDir work_;
    QTemporaryDir runtime_;
    QString registryFile_;
    platform::MessageBoxRecorder boxes_;
    platform::ShellRecorder shell_;
    platform::FakeScreenMetrics screen_;
    std::optional<platform::ManualTimerClock> clock_;

private:
    QString oldCwd_;
    QByteArray oldRegistryEnv_;
    bool hadRegistryEnv_ = false;
    std::optional<platform::ApplicationScope> scope_;
};

} // namespace spine
