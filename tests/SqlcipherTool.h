#pragma once
// The Debian sqlcipher command-line tool, run on a file from a test: a
// process that reads and writes books without anything of ours.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace testtools {

// Runs the tool on `file` with `script` as its input; returns its standard
// output, or fails the test.
inline QByteArray RunSqlcipher(const QString &file, const QByteArray &script)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "the sqlcipher command-line tool is missing (scripts/deps.sh installs it)";
        return {};
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-batch"), file});
    p.write(script);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace testtools
