/*
 * Maps control-word names to their kind and value through one hash table built once, on first use.
 * The table comes from a literal list plus loops for the underline variants, the border line
 * styles and the destinations to skip. RtfFindKeyword looks a name up by its bytes, and
 * RtfIsDestination tells which of the kinds it returns open a destination.
 */
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RVStyle.h"

#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

// The table is a function-local static, so it is built on the first lookup and shared by every
// later one; its string_view keys point into string literals, which live for the whole program.
const std::unordered_map<std::string_view, TRtfKeyword> &Table()
{
    static const std::unordered_map<std::string_view, TRtfKeyword> table = [] {
        // Several names share one kind: \pntext reads as \listtext, \lin and \rin as \li and \ri,
        // \qd as justified, every \clbrdr side as one cell border word and \brdrnil as \brdrnone.
        // Char values are the Unicode character to insert, CodePage values are code page numbers,
        // and kinds that need no value keep 0.
        std::unordered_map<std::string_view, TRtfKeyword> t = {
            {"fonttbl", {TRtfKw::FontTbl}}, {"colortbl", {TRtfKw::ColorTbl}}, {"pict", {TRtfKw::Pict}},
            {"fldinst", {TRtfKw::FldInst}}, {"fldrslt", {TRtfKw::FldRslt}}, {"field", {TRtfKw::Field}},
            {"nesttableprops", {TRtfKw::NestTableProps}}, {"shppict", {TRtfKw::ShpPict}},
            {"listtext", {TRtfKw::ListText}}, {"pntext", {TRtfKw::ListText}}, {"shp", {TRtfKw::Shp}}, {"shpinst", {TRtfKw::ShpInst}},
            {"shprslt", {TRtfKw::ShpRslt}},
            {"plain", {TRtfKw::Plain}}, {"b", {TRtfKw::Bold}}, {"i", {TRtfKw::Italic}},
            {"ulnone", {TRtfKw::UnderlineNone}}, {"f", {TRtfKw::Font}}, {"fs", {TRtfKw::FontSize}},
            {"cf", {TRtfKw::Color}}, {"v", {TRtfKw::Hidden}},
            {"pard", {TRtfKw::Pard}}, {"ql", {TRtfKw::Align, int(TRVAlignment::Left)}},
            {"qc", {TRtfKw::Align, int(TRVAlignment::Center)}},
            {"qr", {TRtfKw::Align, int(TRVAlignment::Right)}},
            {"qj", {TRtfKw::Align, int(TRVAlignment::Justify)}},
            {"qd", {TRtfKw::Align, int(TRVAlignment::Justify)}},
            {"li", {TRtfKw::LeftIndent}}, {"lin", {TRtfKw::LeftIndent}}, {"ri", {TRtfKw::RightIndent}},
            {"rin", {TRtfKw::RightIndent}}, {"fi", {TRtfKw::FirstIndent}}, {"sb", {TRtfKw::SpaceBefore}},
            {"sa", {TRtfKw::SpaceAfter}}, {"intbl", {TRtfKw::InTable}}, {"itap", {TRtfKw::Itap}},
            {"pagebb", {TRtfKw::PageBreakBefore}},
            {"par", {TRtfKw::Par}}, {"sect", {TRtfKw::Sect}}, {"line", {TRtfKw::Line}}, {"page", {TRtfKw::Page}},
            {"tab", {TRtfKw::Tab}}, {"cell", {TRtfKw::Cell}}, {"nestcell", {TRtfKw::NestCell}},
            {"row", {TRtfKw::Row}}, {"nestrow", {TRtfKw::NestRow}},
            {"emdash", {TRtfKw::Char, 0x2014}}, {"endash", {TRtfKw::Char, 0x2013}},
            {"bullet", {TRtfKw::Char, 0x2022}}, {"lquote", {TRtfKw::Char, 0x2018}},
            {"rquote", {TRtfKw::Char, 0x2019}}, {"ldblquote", {TRtfKw::Char, 0x201C}},
            {"rdblquote", {TRtfKw::Char, 0x201D}}, {"emspace", {TRtfKw::Char, 0x2003}},
            {"enspace", {TRtfKw::Char, 0x2002}}, {"qmspace", {TRtfKw::Char, 0x2005}},
            {"zwj", {TRtfKw::Char, 0x200D}}, {"zwnj", {TRtfKw::Char, 0x200C}},
            {"u", {TRtfKw::U}}, {"uc", {TRtfKw::Uc}}, {"ansicpg", {TRtfKw::AnsiCpg}},
            {"ansi", {TRtfKw::CodePage, 1252}}, {"mac", {TRtfKw::CodePage, 10000}},
            {"pc", {TRtfKw::CodePage, 437}}, {"pca", {TRtfKw::CodePage, 850}},
            {"deff", {TRtfKw::Deff}}, {"fcharset", {TRtfKw::FCharset}}, {"cpg", {TRtfKw::Cpg}},
            {"trowd", {TRtfKw::Trowd}}, {"trleft", {TRtfKw::TrLeft}}, {"trgaph", {TRtfKw::TrGaph}},
            {"cellx", {TRtfKw::Cellx}}, {"clmgf", {TRtfKw::ClMgf}}, {"clmrg", {TRtfKw::ClMrg}},
            {"clvmgf", {TRtfKw::ClVmgf}}, {"clvmrg", {TRtfKw::ClVmrg}}, {"clwWidth", {TRtfKw::ClwWidth}},
            {"clftsWidth", {TRtfKw::ClftsWidth}}, {"trwWidth", {TRtfKw::TrwWidth}},
            {"trftsWidth", {TRtfKw::TrftsWidth}},
            {"clbrdrt", {TRtfKw::ClBorder}}, {"clbrdrl", {TRtfKw::ClBorder}}, {"clbrdrb", {TRtfKw::ClBorder}},
            {"clbrdrr", {TRtfKw::ClBorder}}, {"brdrnone", {TRtfKw::BorderNone}}, {"brdrnil", {TRtfKw::BorderNone}},
            {"jpegblip", {TRtfKw::Blip, kRtfBlipJpeg}}, {"pngblip", {TRtfKw::Blip, kRtfBlipPng}},
            {"emfblip", {TRtfKw::Blip, kRtfBlipOther}}, {"wmetafile", {TRtfKw::Blip, kRtfBlipOther}},
            {"macpict", {TRtfKw::Blip, kRtfBlipOther}}, {"dibitmap", {TRtfKw::Blip, kRtfBlipOther}},
            {"wbitmap", {TRtfKw::Blip, kRtfBlipOther}}, {"pmmetafile", {TRtfKw::Blip, kRtfBlipOther}},
            {"picw", {TRtfKw::PicW}}, {"pich", {TRtfKw::PicH}}, {"picwgoal", {TRtfKw::PicWGoal}},
            {"pichgoal", {TRtfKw::PicHGoal}}, {"picscalex", {TRtfKw::PicScaleX}},
            {"picscaley", {TRtfKw::PicScaleY}},
            {"red", {TRtfKw::Red}}, {"green", {TRtfKw::Green}}, {"blue", {TRtfKw::Blue}},
        };
        // Every underline style, dotted, doubled or wavy, counts as plain underline; emplace
        // leaves a name already in the table as it is.
        for (const char *w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                              "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                              "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, TRtfKeyword{TRtfKw::Underline});
        // All border line styles count alike, since the reader only needs to know that some style
        // followed a cell border word.
        for (const char *w : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash",
                              "brdrhair", "brdrdashsm", "brdrdashd", "brdrdashdd", "brdrtriple",
                              "brdrwavy", "brdrinset", "brdroutset", "brdremboss", "brdrengrave"})
            t.emplace(w, TRtfKeyword{TRtfKw::BorderStyle});
        // Destinations whose content is no part of the text.
        for (const char *w : {"stylesheet", "info", "header", "headerl", "headerr", "headerf",
                              "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
                              "atnid", "atnauthor", "listtable", "listoverridetable", "revtbl",
                              "rsidtbl", "filetbl", "pntxta", "pntxtb",
                              "nonshppict", "nonesttables", "xe", "tc", "txe", "template",
                              "docvar", "userprops", "private", "pgdsctbl", "themedata",
                              "colorschememapping", "datastore", "latentstyles", "xmlnstbl",
                              "generator", "objdata", "objclass", "bkmkstart", "bkmkend",
                              "picprop", "blipuid", "comment", "author", "title", "operator",
                              "company", "subject", "keywords", "doccomm", "creatim", "revtim",
                              "printim", "buptim", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
                              "aftnsepc", "aftncn", "shptxt", "do", "fldtype",
                              "mmathPr", "pn", "chpgn"})
            t.emplace(w, TRtfKeyword{TRtfKw::SkipDest});
        return t;
    }();
    return table;
}

} // namespace

// The reader treats a known word after \* that is not one of these kinds as another writer's
// destination and skips its whole group. SkipDest is among them, so a starred skip destination is
// read as a known one.
bool RtfIsDestination(TRtfKw kw)
{
    switch (kw) {
    case TRtfKw::FontTbl:
    case TRtfKw::ColorTbl:
    case TRtfKw::Pict:
    case TRtfKw::FldInst:
    case TRtfKw::FldRslt:
    case TRtfKw::Field:
    case TRtfKw::NestTableProps:
    case TRtfKw::ShpPict:
    case TRtfKw::ListText:
    case TRtfKw::Shp:
    case TRtfKw::ShpInst:
    case TRtfKw::ShpRslt:
    case TRtfKw::SkipDest:
        return true;
    default:
        return false;
    }
}

// The name is matched by its exact bytes, so the lookup is case sensitive and \clwWidth differs
// from \clwwidth; a word not in the table gives nullptr.
const TRtfKeyword *RtfFindKeyword(QByteArrayView name)
{
    const auto &t = Table();
    const auto it = t.find(std::string_view(name.data(), size_t(name.size())));
    // The pointer refers into the static table, which is never changed after it is built, so it
    // stays valid for the rest of the program.
    return it == t.end() ? nullptr : &it->second;
}

} // namespace platform
