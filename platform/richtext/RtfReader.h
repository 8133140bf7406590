#pragma once
// Reads RTF into a document whose style numbers refer to a given style sheet.
//
// Covered: \ansicpg and \fcharset code pages (1251 first of all) with \'xx,
// \uN with \ucN; font and colour tables; \fs \b \i \ul \ulnone \cf \plain;
// \par \pard \ql \qc \qr \qj \li \ri \fi \sb \sa; \line \tab \page; tables
// (\trowd \cellx \clmgf \clmrg \clvmgf \clvmrg \cell \row \trwWidth, nested
// tables via \itap \nestcell \nestrow \nesttableprops, \nonesttables skipped,
// also a nested table's last row end written after the outer cell's end);
// \pict with \jpegblip or \pngblip (hex or \bin data, \picwgoal/\pichgoal),
// also a shape's picture (\shp ... \sn pib), shown where the shape stands;
// HYPERLINK fields; ignorable destinations {\* ...} and the usual
// non-text destinations are skipped. There is no list model: a list item's
// number text (\listtext, or \pntext of older writers) is shown at the start
// of its paragraph, as RTF keeps it for such readers, in its own look. When
// its group holds a paragraph end, the group is the paragraph itself
// (AbiWord writes lists so) and is read as text, once.
//
// The reader is iterative (an explicit state stack), caps the group depth,
// clamps \bin to the bytes that remain and never reads out of bounds.
//
// Style mapping (TRVStyleMode):
//  - UseClosest: each run and paragraph gets the closest existing style; none
//    is added. See RtfStyleMapper.h for what "closest" means.
//  - AddIfNeeded: a style with exactly the same look is reused, else one is
//    appended to the sheet.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVStyle.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

enum class TRVStyleMode { UseClosest, AddIfNeeded };

struct TRtfReadOptions {
    TRVStyleMode TextStyleMode = TRVStyleMode::UseClosest;
    TRVStyleMode ParaStyleMode = TRVStyleMode::UseClosest;
    // Asked once per hyperlink read: given the field's target, returns the
    // link item's tag. When empty, the tag is the target itself.
    std::function<QString(const QString &target)> OnReadHyperlink;
    int MaxGroupDepth = 512;    // deeper groups are an error
    // Beyond these (paragraph, cell, row and line ends; characters of text;
    // runs of text) reading stops with TooLarge set; 0 sets no limit.
    int MaxParagraphs = 0;
    qint64 MaxCharacters = 0;
    qint64 MaxItems = 0;
};

struct TRtfReadResult {
    TRVDocument Document;       // what was read, also on failure
    bool Ok = false;
    QString Error;              // user-facing message when !Ok
    bool TooLarge = false;      // a limit of the options stopped the reading
};

class TRtfReader {
public:
    // True when the bytes begin with "{\rtf".
    static bool LooksRtf(const QByteArray &bytes);

    // Reads the RTF bytes. `sheet` gives the styles runs and paragraphs map to;
    // in AddIfNeeded mode styles are appended to it. Never throws but
    // std::bad_alloc; input that is not RTF, too deep, or cut short gives
    // Ok == false with a message and keeps what was read.
    static TRtfReadResult Read(const QByteArray &rtf, TRVStyle &sheet,
                               const TRtfReadOptions &options = {});
};

} // namespace platform
