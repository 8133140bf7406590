#pragma once
// A small catalogue built with makebook's library, and a test fixture that
// starts the catalogue on it headless: message boxes and shell requests are
// recorded, timer lists follow a manual clock, the screen is 1280 x 1024 (the
// offscreen one is too narrow for the main window), and every window is
// destroyed after each test.

#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/system/ShellRecorder.h"
#include "platform/ui/ManualTimerClock.h"
#include "tools/makebook/Book.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace spine {

// Section indexes of SampleCatalog(): four top-level groups, three children.
enum Section : int {
    kCars = 0,   // top level, one document
    kBriz = 1,   // child of kCars: two documents, one picture
    kSokol = 2,  // child of kCars: a document with links, wider than the view
    kSuv = 3,    // top level, nothing linked
    kTrucks = 4, // top level, one document
    kUragan = 5, // child of kTrucks: no document, one characteristics row
    kBuses = 6,  // top level, one document
};

// Captions of SampleCatalog(), by section index.
extern const QStringList kCaptions;
// Texts that identify the documents.
inline constexpr char kBrizFirstText[] = "Первый документ седана";
inline constexpr char kBrizSecondText[] = "Второй документ седана";
inline constexpr char kBrizBodyText[] = "Просторный салон рассчитан на пятерых";
inline constexpr char kAboutText[] = "Каталог издательского дома";
// Link texts and targets of the kSokol document.
inline constexpr char kWebLinkText[] = "страница модели";
inline constexpr char kWebLinkTarget[] = "https://example.org/katalog/sokol";
inline constexpr char kDocLinkText[] = "седан";
inline constexpr char kDocLinkTarget[] = "doc:2";

// An RTF document: a bold heading, then paragraphs of plain text (escaped
// here); `raw` is appended as RTF as it is.
QByteArray Rtf(const QString &heading, const QStringList &paragraphs, const QByteArray &raw = {});
// A HYPERLINK field.
QByteArray RtfLink(const QString &target, const QString &text);

// The catalogue of the sections above, with an About text.
makebook::Book SampleCatalog();
// Writes the book into `dir` (validation off for broken books); returns the
// database path.
QString WriteCatalog(const makebook::Book &book, const QString &dir, bool validate = true);

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program entry with the catalogue's folder set to `folder`; the
    // message loop is replaced by `loop` (nothing when empty), so it returns
    // with the windows created and the welcome window shown.
    void Start(const QString &folder, std::function<void()> loop = {});
    // Writes SampleCatalog() into dir_ and starts on it.
    void StartOnSample(std::function<void()> loop = {});
    // Selects the node with this absolute index (the section road runs).
    void Select(int absoluteIndex);

    QTemporaryDir dir_;
    std::unique_ptr<platform::MessageBoxRecorder> boxes_;
    std::unique_ptr<platform::ShellRecorder> shell_;
    std::unique_ptr<platform::ManualTimerClock> clock_;
    std::unique_ptr<platform::FakeScreenMetrics> screen_;
    std::unique_ptr<platform::ApplicationScope> scope_;
};

} // namespace spine
