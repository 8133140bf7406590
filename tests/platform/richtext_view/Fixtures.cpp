/*
 * Builds the shared viewer-test document and drives a TRichView as a user would: sizing, showing
 * and formatting it, finding where a text lies on screen, and sending clicks, moves and drags to
 * its viewport. PointOf and the mouse helpers work in laid-out viewport coordinates, so a test
 * calls ShowFormatted before them.
 */
#include "Fixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextDocument>

using namespace platform;

namespace fixtures {

TRVDocument LinkedDocument()
{
    TRVDocument doc;
    doc.AddTextNL("Intro ", kNormal, 0);
    doc.AddText("top link", kJump, "doc:1");
    TRVTable &t = doc.AddTable(2, 2);
    t.Cell(0, 0)->Document().AddTextNL("plain cell", kNormal, 0);
    t.Cell(0, 1)->Document().AddTextNL("see ", kNormal, 0);
    t.Cell(0, 1)->Document().AddText("cell link", kJump, "img:7");
    TRVTable &inner = t.Cell(1, 0)->Document().AddTable(1, 2);
    inner.Cell(0, 0)->Document().AddTextNL("deep needle", kNormal, 0);
    inner.Cell(0, 1)->Document().AddTextNL("deep link", kJump, 0, "http://example.org/");
    t.Cell(1, 1)->Document().AddTextNL("last cell", kNormal, 0);
    doc.AddTextNL("needle after", kNormal, 0);
    return doc;
}

void ShowFormatted(TRichView &view, int width, int height)
{
    view.resize(width, height);
    view.show();
    view.Format();
    // Lets the show and resize events be handled, so geometry and scroll bars are settled before
    // the test reads them.
    QApplication::processEvents();
}

QPoint PointOf(TRichView &view, const QString &text)
{
    const QTextCursor found = view.document()->find(text);
    if (found.isNull())
        return {-1, -1};
    QTextCursor mid(view.document());
    // Takes the middle position of the match: a match from 10 to 21 gives 15, a point inside the
    // text rather than on its edge.
    mid.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QRect r = view.cursorRect(mid);
    return r.center();
}

void Click(QWidget *viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

// A move with no button held, as hovering produces; sendEvent delivers it before the call returns.
void MoveTo(QWidget *viewport, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

void Drag(QWidget *viewport, QPoint from, QPoint to)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // The move reports LeftButton as held, so the viewport treats it as dragging a selection
    // rather than hovering.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace fixtures
