#pragma once
// The native stream: our own binary form of a whole document, used for the
// reader's section documents, makebook's output and the clipboard.
//
// Layout (all integers little-endian; strings are a u32 byte count followed
// by UTF-8; byte blobs are a u32 count followed by the bytes):
//   header   "FRVF" u16 version(=1) u16 flags(=0)
//   colour   u8 present, then u8 r g b a when present
//   text styles  u32 count, each: string name, string font, i32 size,
//                u8 bits (1 bold, 2 italic, 4 underline, 8 link), u8 r g b a
//   para styles  u32 count, each: string name, u8 alignment, i32 left, right,
//                first indent, space before, space after
//   items    a document body: u32 count, each item:
//                u8 kind (0 text, 1 picture, 2 line break, 3 page break, 4 table)
//                u8 flags (1 new paragraph), i32 paraNo, then by kind:
//                text: i32 styleNo, string text, string tag
//                picture: u8 format, i32 width, height, u8 valign, blob data
//                table: i32 rows, cols, bestWidth, borderWidth, cellPadding,
//                       then rows*cols cells: u8 present, and when present
//                       i32 rowSpan, colSpan, bestWidth and a nested body
//   trailer  "END!"
// A reader never trusts a count: each is checked against the bytes that
// remain before anything is allocated, nesting is capped, and on damage the
// items read so far are kept.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVStyle.h"

#include <QByteArray>
#include <QString>

namespace platform {

struct TRvfReadResult {
    TRVDocument Document;       // what was read, also on failure
    bool Ok = false;
    QString Error;              // user-facing message when !Ok
    bool TooLarge = false;      // the item limit stopped the reading
};

class TRVNative {
public:
    static constexpr quint16 Version = 1;
    static constexpr int MaxNesting = 32;   // tables inside cells inside tables...

    // True when the bytes begin with the native header (any version).
    static bool LooksNative(const QByteArray &bytes);

    // Writes the whole document. Its own style tables are written when it
    // carries them, else the sheet's tables (so the stream always brings its
    // styles). Never throws but std::bad_alloc.
    static QByteArray Save(const TRVDocument &doc, const TRVStyle &sheet);

    // Reads a stream written by Save. Never throws but std::bad_alloc; damaged,
    // truncated or foreign input gives Ok == false, a message, and whatever
    // complete items preceded the damage (style tables too, if they were read).
    // Beyond maxItems items (those of table cells too; 0: no limit) reading
    // stops as on damage, with TooLarge set.
    static TRvfReadResult Load(const QByteArray &bytes, qint64 maxItems = 0);
};

} // namespace platform
