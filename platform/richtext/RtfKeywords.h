#pragma once
// The control words the RTF reader acts on, in one table: each word's kind
// and, where the kind needs one, a value (a character, an alignment, a code
// page, a picture kind). Words not in the table are skipped by the reader.

#include <QByteArrayView>

namespace platform {

enum class TRtfKw : quint8 {
    // destinations
    FontTbl, ColorTbl, Pict, FldInst, FldRslt, Field, NestTableProps, ShpPict, ListText, Shp, ShpInst,
    ShpRslt, SkipDest,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Font, FontSize, Color, Hidden,
    // paragraph formatting
    Pard, Align, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, InTable, Itap,
    PageBreakBefore,
    // breaks and table structure
    Par, Sect, Line, Page, Tab, Cell, NestCell, Row, NestRow,
    // characters and code pages
    Char, U, Uc, AnsiCpg, CodePage, Deff, FCharset, Cpg,
    // table definitions
    Trowd, TrLeft, TrGaph, Cellx, ClMgf, ClMrg, ClVmgf, ClVmrg, ClwWidth, ClftsWidth, TrwWidth,
    TrftsWidth, ClBorder, BorderStyle, BorderNone,
    // pictures
    Blip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    // colour table
    Red, Green, Blue,
};

struct TRtfKeyword {
    TRtfKw kw;
    int value = 0;
};


// Picture kinds (value of TRtfKw::Blip).
constexpr int kRtfBlipJpeg = 0, kRtfBlipPng = 1, kRtfBlipOther = 2;

// True for the words that open a destination.
bool RtfIsDestination(TRtfKw kw);
// The entry of a control word, or nullptr for a word the reader ignores.
const TRtfKeyword *RtfFindKeyword(QByteArrayView name);

} // namespace platform
