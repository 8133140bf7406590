#pragma once
// Documents and helpers shared by the viewer tests.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RichView.h"

#include <QPoint>

namespace fixtures {

// Style numbers of the default sheet.
constexpr int kNormal = 0;
constexpr int kHeading = 1;
constexpr int kJump = 4;

// "Intro" paragraph with link "top link" (tag "doc:1"); a 2x2 table whose
// cell (0,1) holds link "cell link" (tag "img:7") and whose cell (1,0) holds a
// nested 1x2 table with "deep needle" and link "deep link" (tag
// "http://example.org/"); then a closing paragraph "needle after".
platform::TRVDocument LinkedDocument();

// Shows the view at a fixed size and formats it.
void ShowFormatted(platform::TRichView &view, int width = 600, int height = 400);

// Viewport point in the middle of the first occurrence of text; (-1,-1) when absent.
QPoint PointOf(platform::TRichView &view, const QString &text);

void Click(QWidget *viewport, QPoint at);
void MoveTo(QWidget *viewport, QPoint at);
// Presses at `from`, moves to `to` with the button held, releases there.
void Drag(QWidget *viewport, QPoint from, QPoint to);

} // namespace fixtures
