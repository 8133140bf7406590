/*
 * Builds the shared reader fixture. SetUp points the settings store, the Windows directory and the
 * working directory into temporary folders, then creates the manual clock and the application
 * scope. TearDown destroys those two first and restores the rest in reverse order. WriteBook and
 * SetDataAccessVersion prepare the sandbox before RunStartup, which installs the test body as the
 * message loop and runs the start-up sequence. SmallBook, TestJpeg and TestAboutRtf build a
 * minimal book.
 */
#include "ReaderFixture.h"

#include "platform/jpeg/JPEGEncoder.h"
#include "platform/system/Application.h"
#include "platform/system/InstanceMarker.h"
#include "platform/system/Registry.h"
#include "reader/StartupSequence.h"
#include "tools/makebook/BookWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace spine {

QByteArray TestJpeg(int width, int height)
{
    // A blue picture with a yellow block of half its size in the middle. For 320x240 the block is
    // 160x120 at (80,60).
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QPainter p(&image);
    p.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(240, 200, 40));
    p.end();
    return platform::EncodeJPEG(image);
}

QByteArray TestAboutRtf()
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 About this book\\par}");
}

makebook::Book SmallBook()
{
    makebook::Book book;
    book.AddAboutText(1, QStringLiteral("Test book"));
    book.AddAboutText(2, QStringLiteral("Main window"));
    book.AddAboutText(3, QStringLiteral("255")); // red
    book.AddAboutData(4, TestAboutRtf());
    book.AddAboutData(5, TestJpeg(320, 240));
    // The sections are Chapter A (0), Section A1 under it (1) and Chapter B (2). Documents 10 to
    // 12 hold RTF "Text 0" to "Text 2", attached to sections 0 to 2 in turn.
    const int a = book.AddSection(QStringLiteral("Chapter A"));
    book.AddSection(QStringLiteral("Section A1"), a);
    book.AddSection(QStringLiteral("Chapter B"));
    for (int s = 0; s < 3; ++s)
        book.AddDocument(10 + s,
                         QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Text ")
                             + QByteArray::number(s) + "\\par}",
                         s);
    return book;
}

void ReaderTest::SetUp()
{
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(runtime_.isValid());
    registryFile_ = runtime_.filePath(QStringLiteral("registry.ini"));
    // Both the old value and whether it was set at all are kept. This lets TearDown restore the
    // variable or remove it.
    hadRegistryEnv_ = qEnvironmentVariableIsSet("FOLISTRA_REGISTRY");
    oldRegistryEnv_ = qgetenv("FOLISTRA_REGISTRY");
    qputenv("FOLISTRA_REGISTRY", QFile::encodeName(registryFile_));
    platform::SetWindowsDirectoryOverride(runtime_.path());
    oldCwd_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work_.path()));
    // These are created only after the environment is sandboxed, and TearDown destroys them before
    // anything is restored.
    clock_.emplace();
    scope_.emplace();
    // A version that asks nothing, unless a test says otherwise.
    SetDataAccessVersion(QStringLiteral("2.8"));
}

void ReaderTest::TearDown()
{
    scope_.reset();
    clock_.reset();
    // Releases the instance marker held in the start-up state so it does not outlive the test.
    folistra::StartupState().instanceMarker.Release();
    QDir::setCurrent(oldCwd_);
    platform::SetWindowsDirectoryOverride(QString());
    if (hadRegistryEnv_)
        qputenv("FOLISTRA_REGISTRY", oldRegistryEnv_);
    else
        qunsetenv("FOLISTRA_REGISTRY");
}

void ReaderTest::WriteBook(const makebook::Book &book)
{
    makebook::WriteOptions options;
    options.validate = false; // broken books are written on purpose too
    makebook::WriteBook(book, work_.path(), options);
}

void ReaderTest::SetDataAccessVersion(const std::optional<QString> &version)
{
    platform::TRegistry registry(registryFile_);
    registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    // The key is removed first, so each call starts from no key. A nullopt version leaves it
    // absent.
    registry.DeleteKey(QStringLiteral("\\Software\\Microsoft\\DataAccess"));
    if (!version)
        return;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Microsoft\\DataAccess"), true));
    registry.WriteString(QStringLiteral("Version"), *version);
}

void ReaderTest::RemoveFile(const QString &name)
{
    ASSERT_TRUE(QFile::remove(work_.filePath(name)));
}

QString ReaderTest::MarkerPath() const
{
    return runtime_.filePath(QStringLiteral("vordane.inf"));
}

bool ReaderTest::RunStartup(const std::function<void()> &insideLoop)
{
    bool entered = false;
    // entered turns true only if StartupSequence reaches the message loop. A start-up that stops
    // earlier returns false without running insideLoop.
    platform::Application().SetMessageLoop([&] {
        entered = true;
        if (insideLoop)
            insideLoop();
    });
    folistra::StartupSequence();
    return entered;
}

} // namespace spine
