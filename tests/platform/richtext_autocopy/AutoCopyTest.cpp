// Auto-copy and right-click deselection of the viewer: a selection the user
// ends goes to the clipboard in the formats the options name; a found text
// does not; a right click removes the selection when asked to.

#include "../richtext_view/Fixtures.h"

#include "platform/richtext/RichView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using namespace fixtures;

namespace {

// Every auto-copy option bit at once.
constexpr unsigned kAllFormats = rvoAutoCopyText | rvoAutoCopyRVF | rvoAutoCopyRTF | rvoAutoCopyImage;

void ClearClipboard()
{
    // An empty QMimeData is put first, so any format found later was placed by the view.
    QApplication::clipboard()->setMimeData(new QMimeData);
}

// Read after each action; ClearClipboard has already put mime data in place.
const QMimeData &Clipboard()
{
    return *QApplication::clipboard()->mimeData();
}

// One row: the auto-copy bits to set, and whether plain text, RTF and the native format should
// then be on the clipboard.
struct FormatCase {
    unsigned options;
    bool text, rtf, native;
};

class AutoCopyFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AutoCopyFormats, EndingASelectionCopiesTheNamedFormats)
{
    const FormatCase c = GetParam();
    TRichView view;
    view.SetOptions(rvoAllowSelection | c.options);
    view.Document() = LinkedDocument();
    ShowFormatted(view);
    ClearClipboard();

    // The drag starts 20 pixels left of "Intro", so the selection begins before its first
    // character, which the startsWith check below relies on.
    Drag(view.viewport(), PointOf(view, "Intro") - QPoint(20, 0), PointOf(view, "top link"));
    ASSERT_TRUE(view.SelectionExists());
    EXPECT_EQ(Clipboard().hasText(), c.text);
    EXPECT_EQ(Clipboard().hasFormat(QStringLiteral("text/rtf")), c.rtf);
    EXPECT_EQ(Clipboard().hasFormat(TRichView::NativeMimeType), c.native);
    if (c.text) {
        EXPECT_TRUE(Clipboard().text().startsWith(QStringLiteral("Intro")));
    }
    // "doc:1" is looked for as raw bytes of the RTF, so the link's target must be written into the
    // copied RTF.
    if (c.rtf) { // the link keeps its target
        EXPECT_TRUE(Clipboard().data(QStringLiteral("text/rtf")).contains("doc:1"));
    }
}

// The zero row shows a selection alone copies nothing; each single-bit row shows one format does
// not bring the others; the image bit is covered by the picture test.
INSTANTIATE_TEST_SUITE_P(Options, AutoCopyFormats,
                         ::testing::Values(FormatCase{0, false, false, false},
                                           FormatCase{rvoAutoCopyText, true, false, false},
                                           FormatCase{rvoAutoCopyRTF, false, true, false},
                                           FormatCase{rvoAutoCopyRVF, false, false, true},
                                           FormatCase{kAllFormats, true, true, true}));

TEST(AutoCopy, FoundTextAndClicksCopyNothing)
{
    TRichView view;
    view.SetOptions(rvoAllowSelection | kAllFormats);
    view.Document() = LinkedDocument();
    ShowFormatted(view);
    ClearClipboard();

    // The search selects the found text; the Shift release and the click after it must still put
    // nothing on the clipboard.
    ASSERT_TRUE(view.SearchText(QStringLiteral("needle")));
    QTest::keyClick(&view, Qt::Key_Shift); // a key released after a find
    Click(view.viewport(), PointOf(view, "plain cell"));
    EXPECT_FALSE(Clipboard().hasText());
    // No formats at all, not only no text: the clipboard is still the empty data ClearClipboard
    // set.
    EXPECT_TRUE(Clipboard().formats().isEmpty());
}

TEST(AutoCopy, APictureAloneGoesAsAPictureToo)
{
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG bytes of an 8 x 6 red image; the size check at the end shows the copied picture decodes
    // back to the same size.
    red.save(&buffer, "PNG");
    TRVPicture picture;
    picture.Data = png;
    picture.Format = TRVPictureFormat::Png;

    TRichView view;
    view.SetOptions(rvoAllowSelection | kAllFormats);
    view.Document().AddTextNL(QStringLiteral("before"), kNormal, 0);
    view.Document().AddPicture(picture, 0);
    view.Document().AddTextNL(QStringLiteral("after"), kNormal, 0);
    ShowFormatted(view);
    ClearClipboard();

    // Select exactly the picture's character.
    QTextCursor c = view.document()->find(QStringLiteral("after"));
    ASSERT_FALSE(c.isNull());
    // "after" starts a new paragraph, so one block break sits between it and the picture; two back
    // from its start is the picture's position, and one forward with KeepAnchor selects it alone.
    c.setPosition(c.selectionStart() - 2);
    c.setPosition(c.position() + 1, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
    // The Shift press and release stands for the user ending the selection with a key.
    QTest::keyClick(&view, Qt::Key_Shift); // the user ends the selection with a key
    EXPECT_TRUE(Clipboard().hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(Clipboard().imageData()).size(), QSize(8, 6));
}

TEST(RightClick, RemovesTheSelectionOnlyWhenAsked)
{
    // Each option value gets a fresh view, so one run's selection cannot leak into the other.
    for (const bool deselects : {true, false}) {
        TRichView view;
        view.SetOptions(rvoAllowSelection | (deselects ? rvoRClickDeselects : 0u));
        view.Document() = LinkedDocument();
        ShowFormatted(view);
        Drag(view.viewport(), PointOf(view, "Intro") - QPoint(20, 0), PointOf(view, "top link"));
        ASSERT_TRUE(view.SelectionExists());
        // The right click lands inside the selection itself, at "Intro".
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, PointOf(view, "Intro"));
        EXPECT_EQ(view.SelectionExists(), !deselects);
    }
}

} // namespace
