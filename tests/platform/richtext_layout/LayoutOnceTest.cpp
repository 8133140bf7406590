// A document is laid out once, at the width it is shown at: the view's
// as-needed scroll bar does not come and go around a load and format.

#include "platform/richtext/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records the viewport widths the view takes while its document holds text.
class WidthRecorder : public QObject {
public:
    explicit WidthRecorder(TRichView &view) : view_(view) { view.viewport()->installEventFilter(this); }
    std::vector<int> widths;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && !view_.document()->isEmpty())
            widths.push_back(view_.viewport()->width());
        return false;
    }

private:
    TRichView &view_;
};

void Fill(TRichView &view, int paragraphs)
{
    view.Clear();
    for (int i = 0; i < paragraphs; ++i)
        view.AddNL(QStringLiteral("Строка %1 текста, достаточно длинная, чтобы перенестись на узком экране.").arg(i), 0, 0);
}

struct Step {
    const char *name;
    int paragraphs;
    bool barAfter;
};

void PrintTo(const Step &s, std::ostream *os)
{
    *os << s.name;
}

class LayoutOnce : public testing::TestWithParam<std::vector<Step>> {};

TEST_P(LayoutOnce, NoWidthChangeWhileTheDocumentIsShownAndTheBarEndsRight)
{
    TRichView view;
    view.resize(400, 300);
    view.show();
    for (const Step &step : GetParam()) {
        SCOPED_TRACE(step.name);
        Fill(view, step.paragraphs);
        WidthRecorder recorder(view);
        view.Format();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), step.barAfter);
        EXPECT_EQ(view.document()->textWidth(), view.viewport()->width());
        if (step.barAfter) {
            // A long document: laid out at its final width from the start.
            EXPECT_TRUE(recorder.widths.empty()) << "the view changed width under the new document";
            EXPECT_EQ(view.verticalScrollBar()->maximum(),
                      qCeil(view.document()->size().height()) - view.viewport()->height());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LayoutOnce,
    testing::Values(std::vector<Step>{{"long after nothing", 400, true}, {"long after long", 300, true}},
                    std::vector<Step>{{"short", 2, false}, {"long after short", 400, true},
                                      {"short after long", 2, false}, {"empty", 0, false}}));

TEST(LayoutOnceScroll, FormatKeepsTheScrollPosition)
{
    TRichView view;
    view.resize(400, 300);
    view.show();
    Fill(view, 400);
    view.Format();
    view.ScrollTo(500);
    view.Format(); // re-rendered from the model, as after a style change
    EXPECT_EQ(view.verticalScrollBar()->value(), 500);
}

} // namespace
