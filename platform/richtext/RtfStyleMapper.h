#pragma once
// Turns the look of an RTF run or paragraph into a style number of a sheet.
//
// UseClosest picks the existing style nearest to the look and adds none:
//  - text: only styles with the same link flag compete (all styles when the
//    sheet has none with that flag); among them the smallest distance wins,
//    where the distance adds
//        40 if bold differs, 40 if italic differs, 30 if underline differs,
//        20 if the font family differs (case-insensitively),
//        4 per point of size difference,
//        up to 60 for colour: (|dr| + |dg| + |db|) * 60 / 765;
//    so emphasis decides first, then family, size and colour;
//  - paragraph: 100 if the alignment differs, plus the pixel differences of
//    left, right and first-line indent and of the space before and after;
//  - ties go to the lower style number.
// AddIfNeeded reuses a style of exactly the same look (name aside) and
// otherwise appends one to the sheet.
// A sheet without any text (or paragraph) style gets one added in either
// mode, so that items never refer to a missing style. Nothing throws.

#include "platform/richtext/RVStyle.h"

#include <QList>

namespace platform {

enum class TRVStyleMode;

class TRtfStyleMapper {
public:
    TRtfStyleMapper(TRVStyle &sheet, TRVStyleMode textMode, TRVStyleMode paraMode);

    int MapText(const TRVTextStyle &look);
    int MapPara(const TRVParaStyle &look);
    // Gives an empty sheet its one text and one paragraph style.
    void EnsureStyles();

    static int TextDistance(const TRVTextStyle &a, const TRVTextStyle &b);
    static int ParaDistance(const TRVParaStyle &a, const TRVParaStyle &b);
    // Closest style number, or -1 for an empty table.
    static int ClosestText(const QList<TRVTextStyle> &styles, const TRVTextStyle &look);
    static int ClosestPara(const QList<TRVParaStyle> &styles, const TRVParaStyle &look);

private:
    TRVStyle &sheet_;
    TRVStyleMode textMode_;
    TRVStyleMode paraMode_;
    // Recent looks and their numbers: runs repeat a handful of looks.
    QList<QPair<TRVTextStyle, int>> textCache_;
    QList<QPair<TRVParaStyle, int>> paraCache_;
};

} // namespace platform
