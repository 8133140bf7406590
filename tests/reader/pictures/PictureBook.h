#pragma once
// The book the picture tests run on, and what it holds.

#include "tools/makebook/Book.h"

#include <QByteArray>

namespace pictures {

// Picture ids of PictureBook().
enum PictureId : int {
    kFigure11 = 101,   // "Рис. 1.1", 600 x 400, section 0
    kScheme = 102,     // "Схема", 200 x 100, section 0
    kFigure2 = 103,    // "рис.2", 1600 x 1200, section 2
    kFigure3 = 104,    // "РИС.3", 768 x 554
    kFigure4 = 105,    // "рИс.4", 500 x 1500
    kDrawing5 = 106,   // "Рисунок 5"
    kShort = 107,      // "Рис"
    kSpaced = 108,     // " Рис. 9"
    kEmpty = 110,      // no bytes
    kTruncated = 111,  // a 900 x 700 JPEG cut in half
    kGarbage = 112,    // not a JPEG
    kOversized = 113,  // a small JPEG declaring 30000 x 30000
    kProgressive100M = 114, // a small progressive JPEG declaring 10000 x 10000, padded to 100 KB
    kNoRow = 999,
};

// The decoder's message for kProgressive100M: past the coefficient budget.
inline constexpr char kProgressive100MMessage[] =
    "JPEG picture too large to decode: 10000 x 10000 pixels in several scans need 287 MB of "
    "decoder memory (at most 80 MB accepted)";

// Sections: 0 "Chapter A" (text, Рис. 1.1 and Схема), 1 "Section A1" (text
// only), 2 "Chapter B" (text, рис.2); every other picture is linked to none.
makebook::Book PictureBook();

} // namespace pictures
