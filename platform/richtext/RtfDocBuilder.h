#pragma once
// Assembles the document while the RTF reader walks its input: paragraphs are
// collected until their end (RTF gives paragraph properties at the end), and
// tables are collected row by row per nesting level and laid on a grid when
// the table ends. Level 0 is the document itself; level k > 0 is the current
// cell of the table at nesting depth k. Every cell ends up with at least one
// paragraph; cells made up for missing ones use text and paragraph style 0,
// which the caller makes sure exist. Nothing throws but std::bad_alloc.
//
// A nested table whose last row is still open when a shallower cell ends
// waits for that row's end: LibreOffice writes "\nestcell\cell" and only
// then the nested row's definition and \nestrow. The table holds its place
// in the outer cell and is built when its row end arrives right after, or with
// the row definition it had as soon as anything else comes.

#include "platform/richtext/RVDocument.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform {

// One cell definition of a row (\cellx and the cell words before it), in twips.
struct TRtfCellDef {
    int Right = 0;
    bool HMergeFirst = false, HMergeCont = false;
    bool VMergeFirst = false, VMergeCont = false;
    int Width = -1;             // \clwWidth in twips, AutoWidth, or -1 (from the edges)
};

// A width the writer declared automatic (\clftsWidth1, \trftsWidth1): best width 0.
constexpr int kRtfAutoWidth = -2;

struct TRtfRowDef {
    int Left = 0;               // \trleft
    int Width = -1;             // \trwWidth in twips, kRtfAutoWidth, or -1 (from the edges)
    int Gap = -1;               // \trgaph (half the space between cells), twips
    bool Borders = false;       // some cell border is drawn
    std::vector<TRtfCellDef> Cells;
};

class TRtfDocBuilder {
public:
    static constexpr int MaxTableDepth = 16;
    static constexpr int MaxColumns = 256;
    // Cell places allowed in all tables of one document together; beyond it
    // rows are dropped (and Truncated() says so).
    static constexpr long long MaxTablePlaces = TRVTable::MaxPlacesPerDocument;

    explicit TRtfDocBuilder(TRVDocument &top);
    ~TRtfDocBuilder();

    // Makes `level` (clamped to 0..MaxTableDepth) the current one: deeper
    // tables are finished into their parents, missing ones are started.
    void SetLevel(int level);
    int Level() const;

    void AddText(const QString &text, int styleNo, const QString &tag);
    void AddPicture(const TRVPicture &pic);
    void AddLineBreak();
    // Ends the current paragraph in paragraph style paraNo; an empty one gets
    // an empty text item in text style emptyStyle.
    void EndParagraph(int paraNo, int emptyStyle, bool pageBreakBefore);
    void AddPageBreak(int paraNo);
    // Ends the current paragraph only when it holds something.
    void EndParagraphIfOpen(int paraNo);
    // \cell / \nestcell at `level`, \row / \nestrow at `level`.
    void EndCell(int level, int paraNo, int emptyStyle);
    void EndRow(int level, const TRtfRowDef &def);
    // Finishes every open table and the last paragraph.
    void Finish(int paraNo, int emptyStyle);

    // True when a table had to be cut to the size limits.
    bool Truncated() const { return truncated_; }

private:
    struct Emitter;
    struct Context;

    // A closed table waiting for its late row end, and where it goes.
    struct Waiting;

    Emitter &Current();
    void MoveTo(int level, bool cellEnd);
    // cellEnd: the table closes because a shallower cell ends.
    void CloseTable(bool cellEnd = false);
    void EndOpenRow(Context &ctx, const TRtfRowDef &def);
    void PlaceTable(Context &ctx, TRVDocument &doc, int index);
    // Builds the waiting tables deeper than `level` with the row definitions they have.
    void SettleWaiting(int level = 0);
    std::unique_ptr<TRVTable> BuildTable(Context &ctx);

    std::unique_ptr<Emitter> top_;
    std::vector<std::unique_ptr<Context>> contexts_;
    std::vector<Waiting> waiting_;  // deepest first
    bool truncated_ = false;
    long long rawPlaces_ = 0;   // cells collected in rows so far
    long long gridPlaces_ = 0;  // places of the tables built so far
};

} // namespace platform
