#pragma once
// A running reader on a small book whose sections carry stored documents,
// for driving the main window's commands.
//
// The book, by absolute index (document ids in brackets):
//   0 Глава A [1: the links, one per paragraph, and a table with a link in a
//                 nested cell]
//     1 Раздел A1 [2: a long text]
//       2 Пункт A1a [3]
//     3 Раздел A2 [4, 6]
//   4 Глава B [5]
//     5 Раздел B1 [6; picture 2]
// Document 7 is linked by no section.

#include "../spine/ReaderFixture.h"

#include "platform/ui/TreeView.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace mainwindow {

// The tags of the links of section 0, in order; link i reads "link <i>".
QStringList LinkTags();
// The tag of the link in the nested table cell, which reads "deep link".
inline constexpr char kDeepLinkTag[] = "doc:4";
// Body sizes of the stored documents: normal text and heading.
inline constexpr int kBodyPoints = 10;
inline constexpr int kHeadingPoints = 14;

makebook::Book CommandsBook();

class MainWindowTest : public spine::ReaderTest {
protected:
    // Starts the reader on `book` and runs `body` inside its message loop,
    // after the hand-over has shown the main window on section 0.
    void Start(const makebook::Book &book, const std::function<void()> &body);

    static platform::TTreeView &Tree();
    static void Select(int index);
    static int SelectedIndex();
    static QString Heading();
    // The jump id of the link of section 0 whose text is `text`; -1 when none.
    static int JumpIdOfText(const QString &text);
};

} // namespace mainwindow
