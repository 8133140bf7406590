// Where a view stands after a load: every load shows the document from its
// beginning, also one made while the view is hidden and shown later (Qt
// scrolls to the text cursor on a view's first showing); formatting again
// without a load keeps the reader's place.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <ostream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kLines = 200;

QString Line(int i)
{
    return QStringLiteral("line %1 of a text far longer than its view").arg(i);
}

QByteArray LongRtf()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < kLines; ++i)
        rtf += Line(i).toLatin1() + "\\par ";
    return rtf + "}";
}

QByteArray LongNative()
{
    TRVStyle sheet;
    TRVDocument doc;
    for (int i = 0; i < kLines; ++i)
        doc.AddTextNL(Line(i), 0, 0);
    return TRVNative::Save(doc, sheet);
}

struct LoadCase {
    const char *name;
    std::function<void(TDBRichView &)> load;
};

// Each way a program fills a view, ending with the Format() it calls.
const LoadCase kLoads[] = {
    {"Rtf", [](TDBRichView &v) {
         TMemoryStream s(LongRtf());
         v.Clear();
         v.LoadRTFFromStream(s);
         v.Format();
     }},
    {"Native", [](TDBRichView &v) {
         TMemoryStream s(LongNative());
         v.LoadRVFFromStream(s);
         v.Format();
     }},
    {"AddedText", [](TDBRichView &v) {
         v.Clear();
         for (int i = 0; i < kLines; ++i)
             v.AddNL(Line(i), 0, 0);
         v.Format();
     }},
    {"OneLongParagraph", [](TDBRichView &v) {
         // The picture viewer's caption: one name, many lines when wrapped.
         QString name;
         for (int i = 0; i < kLines; ++i)
             name += Line(i) + QLatin1Char(' ');
         v.Clear();
         v.AddNL(name, 0, 0);
         v.Format();
     }},
    {"FieldBytes", [](TDBRichView &v) { v.LoadFieldBytes(LongRtf()); }},
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartPosition : public ::testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override { view_.resize(300, 200); }
    int Value() const { return view_.verticalScrollBar()->value(); }
    int Maximum() const { return view_.verticalScrollBar()->maximum(); }
    void Show()
    {
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
        QApplication::processEvents();
    }
    // Scrolls to the end and puts the text cursor there, as a reader would.
    void GoToEnd()
    {
        view_.moveCursor(QTextCursor::End);
        view_.verticalScrollBar()->setValue(Maximum());
        ASSERT_GT(Value(), 0);
    }

    TDBRichView view_;
};

TEST_P(StartPosition, LoadIntoAHiddenViewShowsTheBeginningWhenShown)
{
    GetParam().load(view_);
    Show();
    ASSERT_GT(Maximum(), 0) << "the text must be longer than the view";
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(view_.textCursor().position(), 0);
}

TEST_P(StartPosition, LoadIntoAViewScrolledToItsEndShowsTheBeginning)
{
    GetParam().load(view_);
    Show();
    GoToEnd();
    GetParam().load(view_);
    QApplication::processEvents();
    EXPECT_EQ(Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLoad, StartPosition, ::testing::ValuesIn(kLoads),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StartPositionReformat, FormatWithoutALoadKeepsThePlace)
{
    TDBRichView view;
    view.resize(300, 200);
    view.LoadFieldBytes(LongRtf());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const int place = view.verticalScrollBar()->maximum() / 2;
    ASSERT_GT(place, 0);
    view.verticalScrollBar()->setValue(place);
    view.Format(); // the text-size commands do this
    QApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), place);
}

} // namespace
