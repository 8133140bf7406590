/*
 * Reads RTF bytes into a document. A tokenizer yields groups, text, hex bytes, binary data,
 * symbols and control words, and ReaderImpl keeps a stack of group states that says which
 * destination each token goes to. Text bytes are gathered per code page and decoded when a token
 * breaks the run. The decoded text then goes to the font table, a field instruction, held number
 * text or, through the style mapper, to the document builder, which gets table levels from \intbl
 * and \itap and row definitions kept per nesting level. The first error stops the read, and Run
 * still hands what was built to the builder's Finish.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfCodePage.h"
#include "platform/richtext/RtfDocBuilder.h"
#include "platform/richtext/RtfHyperlink.h"
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfStyleMapper.h"
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// ListText: a list item's number text (\listtext, \pntext). It is held
// back until the group ends, then shown at the start of its paragraph, unless
// the group turns out to hold the paragraph itself.
// Shape: a drawing shape's properties (\shpinst); only its picture is read.
enum class Dest : quint8 { Normal, Skip, FontTable, ColorTable, Pict, FldInst, ListText, Shape };

// Character formatting of a group; each child group starts with a copy and \plain resets it.
struct CharProps {
    int font = -1;              // -1: the default font
    // 24 half-points is 12 points; CurrentLook rounds odd sizes up, so 21 becomes 11.
    int fs = 24;                // half-points
    bool bold = false, italic = false, underline = false, hidden = false;
    int color = 0;              // colour table index; 0 = automatic
};

// Paragraph formatting, reset by \pard; it is turned into a style when the paragraph ends, not
// when it starts.
struct ParaProps {
    TRVAlignment align = TRVAlignment::Left;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0; // twips
    bool intbl = false;
    // \itap nesting depth; 0 lets \intbl decide between depth 1 and the document itself.
    int itap = 0;
    bool pageBreakBefore = false;
};

// One entry per open group. GroupStart copies the parent's, so formatting, destination, field and
// link carry into child groups and are dropped when the group closes.
struct State {
    Dest dest = Dest::Normal;
    CharProps chr;
    ParaProps para;
    int uc = 1;
    bool link = false;
    QString tag;
    int field = -1;             // the field this group belongs to
    bool nestProps = false;     // inside \*\nesttableprops
    bool pictOwner = false;     // this group opened the picture being read
};

// One \field group: the instruction text gathered from \fldinst and, once its result starts,
// whether it named a link and the tag the result's text gets.
struct Field {
    QString inst;
    bool resolved = false;
    bool isLink = false;
    QString tag;
};

struct Font {
    QString name;
    int codePage = -1;
    bool symbol = false;        // \fcharset2: its bytes name glyphs, not letters
};

// A \pict being read: its kind, its sizes, and its bytes from hex pairs or \bin.
struct PictureBuild {
    int blip = kRtfBlipOther;
    // picw and pich are the picture's own size, goalw and goalh the wanted size in twips, and
    // scalex and scaley are percentages.
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1;            // first hex digit of a pair, or -1
};

// The row definition being read for one nesting level. trw/trfts and clw/clfts hold the width
// words until \row or \cellx turn them into a width, cell collects the words before the next
// \cellx, and borderPending marks a cell border word still waiting for its line style.
struct RowDefBuild {
    TRtfRowDef def;
    int trw = -1, trfts = 0;
    TRtfCellDef cell;
    int clw = -1, clfts = 0;
    bool borderPending = false;
};

// Longest field instruction kept, in characters; the rest is dropped.
constexpr int kMaxFieldInst = 8192;
// Held number text that would go past this is dropped.
constexpr qsizetype kMaxHeldListText = 1 << 20; // characters

// A run of text kept back together with the style it had when read, so it can be shown later
// whatever the formatting is then.
struct HeldRun {
    QString text;
    int styleNo = 0;
    QString tag;
    bool symbol = false;        // in a symbol font
};

// At 96 pixels per inch a pixel is 15 twips, so 720 twips give 48 px and 7 twips give 0.
int TwipsToPx(int twips)
{
    return int(std::lround(double(twips) / 15.0));
}

class ReaderImpl {
public:
    ReaderImpl(const QByteArray &in, TRVStyle &sheet, const TRtfReadOptions &opt,
               TRtfReadResult &res)
        : tok_(in), opt_(opt), res_(res), mapper_(sheet, opt.TextStyleMode, opt.ParaStyleMode),
          builder_(res.Document)
    {
    }

    void Run();

private:
    State &S() { return stack_.back(); }
    // Only the first error is kept; Run stops after the token that set it.
    void Fail(const QString &why)
    {
        if (res_.Error.isEmpty())
            res_.Error = why;
    }
    // Adds to a running total; a limit of 0 or less means no limit. Going over sets TooLarge and
    // the error, but only when no error is set yet.
    void Count(qint64 &counter, qint64 add, qint64 limit)
    {
        counter += add;
        if (limit > 0 && counter > limit && res_.Error.isEmpty()) {
            res_.TooLarge = true;
            Fail(QStringLiteral("The RTF text is too large to show."));
        }
    }

    void GroupStart();
    void GroupEnd();
    void Text(QByteArrayView data);
    void HexByte(int value);
    void Binary(QByteArrayView data);
    void Symbol(char c);
    void Word(const TRtfToken &t);
    void NormalWord(const TRtfKeyword &k, const TRtfToken &t);
    void TableWord(const TRtfKeyword &k, const TRtfToken &t);

    void AppendBytes(QByteArrayView bytes);
    void FlushBytes();
    void Sink(const QString &s);
    int TextCodePage();
    void CommitFont();
    void CommitColor();
    void FinishPicture();
    void StartResult();

    int ParaLevel();
    int RowLevel();
    TRVTextStyle CurrentLook();
    int CurrentTextStyle() { return mapper_.MapText(CurrentLook()); }
    int CurrentParaStyle();
    // Only things in the text flow reach the builder: not hidden text, not
    // the nested row properties.
    bool InFlow()
    {
        const Dest d = S().dest;
        return (d == Dest::Normal || (d == Dest::ListText && listFlows_)) && !S().nestProps;
    }
    // Destinations whose bytes are decoded as text; the others drop hex bytes and escaped braces.
    bool TakesText(Dest d)
    {
        return d == Dest::Normal || d == Dest::FontTable || d == Dest::FldInst || d == Dest::ListText;
    }
    void ParagraphMark();
    void HoldListText(const QString &clean);
    // At the end of a number text group that held no paragraph: keeps its text for the paragraph.
    void KeepNumberText();
    // Goes to the paragraph's table level and puts a waiting number text first.
    void Enter();

    TRtfTokenizer tok_;
    const TRtfReadOptions &opt_;
    TRtfReadResult &res_;
    TRtfStyleMapper mapper_;
    TRtfDocBuilder builder_;
    std::vector<State> stack_;
    // \* was seen and waits for the next control word.
    bool starPending_ = false;
    int skip_ = 0;              // fallback characters still to drop after \u
    qint64 breaks_ = 0, characters_ = 0, runs_ = 0; // counted against the options' limits

    // Text bytes not yet decoded, and the code page they were read in.
    QByteArray pendingBytes_;
    int pendingCp_ = 1252;
    // The document's code page from \ansicpg, \ansi, \mac, \pc or \pca, used for fonts without one
    // of their own.
    int ansiCp_ = 1252;
    // Default font number, used for text with no \f.
    int deff_ = 0;
    TRtfCodePages codePages_;

    // Font table by number: name, code page and symbol flag. Filled by CommitFont at each ';' or
    // at the end of a font table group, from the entry under construction in fontId_, fontName_,
    // fontCp_ and fontSymbol_.
    std::map<int, Font> fonts_;
    int fontId_ = -1;
    QString fontName_;
    int fontCp_ = -1;
    bool fontSymbol_ = false;

    // Colour table in order; an entry with no colour words is an invalid QColor that stands for
    // the automatic colour. red_, green_ and blue_ are -1 until their word is seen.
    std::vector<QColor> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;

    // Every field opened so far; a group's State::field indexes it.
    std::vector<Field> fields_;
    PictureBuild pict_;
    // A picture is being read; a second \pict inside it is skipped.
    bool pictActive_ = false;
    // Row definitions per nesting level: index 1 is the outer table, and 2 and up are filled
    // inside \nesttableprops; RowLevel never returns 0, so index 0 stays unused.
    RowDefBuild rowDefs_[TRtfDocBuilder::MaxTableDepth + 1];

    // The open \listtext group (its stack depth; 0: none) and its text.
    // AbiWord writes whole list paragraphs, \par included, inside \listtext:
    // a paragraph end there lets the held text and the rest of the group in.
    // A floating picture (LibreOffice writes pictures anchored to the
    // paragraph so) is a shape whose picture property holds the \pict; it is
    // shown in the text where the shape stands, and the shape's drawn
    // result is then skipped.
    bool shapePictTaken_ = false;

    // Stack size of the group that opened number text; GroupEnd compares it with the size before
    // popping.
    size_t listOwner_ = 0;
    // Set once a paragraph end inside the number text group lets its content flow.
    bool listFlows_ = false;
    std::vector<HeldRun> held_;
    qsizetype heldChars_ = 0;
    // Number text read, waiting for its paragraph's first text, break or end.
    std::vector<HeldRun> number_;
};

void ReaderImpl::Run()
{
    // Style 0 must exist for the paragraphs the builder makes up.
    mapper_.EnsureStyles();
    for (;;) {
        const TRtfToken t = tok_.Next();
        if (t.Kind == TRtfTokenKind::End)
            break;
        if (stack_.empty()) {
            // Only the root group counts; anything after it is ignored.
            if (t.Kind != TRtfTokenKind::GroupStart)
                break;
            stack_.emplace_back();
            continue;
        }
        switch (t.Kind) {
        case TRtfTokenKind::GroupStart:
            // Pending bytes are decoded before a group boundary, binary data or control word, so
            // they get the destination and formatting they were read with.
            FlushBytes();
            // A group deeper than MaxGroupDepth is an error; it is not pushed, and the loop stops
            // after this token.
            if (int(stack_.size()) >= opt_.MaxGroupDepth) {
                Fail(QStringLiteral("The RTF text is nested too deeply."));
                break;
            }
            GroupStart();
            break;
        case TRtfTokenKind::GroupEnd:
            FlushBytes();
            GroupEnd();
            break;
        case TRtfTokenKind::Text:
            Text(t.Data);
            break;
        case TRtfTokenKind::HexByte:
            HexByte(t.Value);
            break;
        case TRtfTokenKind::Binary:
            FlushBytes();
            Binary(t.Data);
            break;
        case TRtfTokenKind::Symbol:
            // A symbol token carries its character as the first byte of its name.
            Symbol(t.Name.isEmpty() ? '\0' : t.Name[0]);
            break;
        case TRtfTokenKind::Word:
            FlushBytes();
            Word(t);
            break;
        case TRtfTokenKind::End:
            break;
        }
        // The loop ends on the first error or as soon as the root group has closed.
        if (!res_.Error.isEmpty() || stack_.empty())
            break;
    }
    if (!stack_.empty())
        FlushBytes();
    // Input that ends with groups still open is an error, though what was read is still finished.
    if (res_.Error.isEmpty() && !stack_.empty())
        Fail(QStringLiteral("The RTF text is cut short."));
    // Once the root group has closed its state is gone, so style 0 is used, which EnsureStyles
    // made sure exists.
    const int para = stack_.empty() ? 0 : CurrentParaStyle();
    const int text = stack_.empty() ? 0 : CurrentTextStyle();
    for (const HeldRun &r : number_) // a number with no paragraph left after it
        builder_.AddText(r.text, r.styleNo, r.tag);
    number_.clear();
    builder_.Finish(para, text);
    // Tables cut to the builder's limits make the read fail, yet the document keeps what was
    // built.
    if (builder_.Truncated())
        Fail(QStringLiteral("The RTF text holds tables too large to show whole."));
    res_.Ok = res_.Error.isEmpty();
}

void ReaderImpl::GroupStart()
{
    skip_ = 0;
    starPending_ = false;
    State copy = stack_.back();
    copy.pictOwner = false;
    stack_.push_back(std::move(copy));
}

// The destination's end work runs while its state is still on top of the stack.
void ReaderImpl::GroupEnd()
{
    skip_ = 0;
    starPending_ = false;
    if (S().pictOwner)
        FinishPicture();
    if (S().dest == Dest::FontTable)
        CommitFont();
    // Only the group that opened the number text has this stack size, since its children are
    // deeper. If no paragraph end let it flow, its held runs become the number of the next
    // paragraph; otherwise ParagraphMark has already shown them.
    if (stack_.size() == listOwner_) {
        if (!listFlows_)
            KeepNumberText();
        listOwner_ = 0;
        listFlows_ = false;
        held_.clear();
        heldChars_ = 0;
    }
    stack_.pop_back();
}

void ReaderImpl::Text(QByteArrayView data)
{
    starPending_ = false;
    if (skip_ > 0) {
        const qsizetype drop = std::min<qsizetype>(skip_, data.size());
        skip_ -= int(drop);
        data = data.sliced(drop);
    }
    if (data.isEmpty())
        return;
    switch (S().dest) {
    case Dest::Normal:
    case Dest::FontTable:
    case Dest::ListText:
        AppendBytes(data);
        break;
    case Dest::FldInst: {
        // A field instruction's raw 8-bit bytes that read as UTF-8 are UTF-8
        // (AbiWord's link targets), whatever the code page says.
        QString utf8;
        if (TRtfCodePages::DecodeRawUtf8(data, utf8)) {
            FlushBytes();
            Sink(utf8);
        } else {
            AppendBytes(data);
        }
        break;
    }
    // Colour components come as words; each ';' ends an entry, so a ';' alone adds the automatic
    // colour.
    case Dest::ColorTable:
        for (char c : data)
            if (c == ';')
                CommitColor();
        break;
    // Hex digits are paired into bytes and anything else, such as line breaks, is passed over; a
    // digit left without its pair when the picture ends is lost.
    case Dest::Pict:
        for (char c : data) {
            const int h = TRtfTokenizer::HexValue(c);
            if (h < 0)
                continue;
            if (pict_.nibble < 0) {
                pict_.nibble = h;
            } else {
                pict_.data.append(char(pict_.nibble * 16 + h));
                pict_.nibble = -1;
            }
        }
        break;
    case Dest::Skip:
    case Dest::Shape:
        break;
    }
}

void ReaderImpl::HexByte(int value)
{
    starPending_ = false;
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (TakesText(S().dest)) {
        const char c = char(value);
        AppendBytes(QByteArrayView(&c, 1));
    }
}

// \bin data counts as one fallback character, and only a picture keeps it.
void ReaderImpl::Binary(QByteArrayView data)
{
    starPending_ = false;
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (S().dest == Dest::Pict && pictActive_)
        pict_.data.append(data);
}

void ReaderImpl::Symbol(char c)
{
    // \* applies only to the next control word, which reads and clears the flag.
    if (c == '*') {
        FlushBytes();
        starPending_ = true;
        return;
    }
    starPending_ = false;
    if (skip_ > 0) {
        --skip_;
        return;
    }
    switch (c) {
    // Escaped \\, { and } are literal bytes and stay in the pending run.
    case '\\':
    case '{':
    case '}':
        if (TakesText(S().dest))
            AppendBytes(QByteArrayView(&c, 1));
        return;
    default:
        break;
    }
    FlushBytes();
    switch (c) {
    case '~':
        Sink(QString(QChar(0x00A0)));
        break;
    case '_':
        Sink(QString(QChar(0x2011)));
        break;
    // A backslash before a line end is a paragraph mark, like \par.
    case '\n':
    case '\r':
        Count(breaks_, 1, opt_.MaxParagraphs);
        ParagraphMark();
        break;
    default:
        break; // \- optional hyphen, \: and the rest show nothing
    }
}

void ReaderImpl::Word(const TRtfToken &t)
{
    const TRtfKeyword *found = RtfFindKeyword(t.Name);
    const bool star = starPending_;
    starPending_ = false;
    // Inside a skipped destination every word is ignored, even formatting; the group's end brings
    // back the parent's state.
    if (S().dest == Dest::Skip)
        return;
    if (skip_ > 0) {
        // A control word stands for one fallback character of \u.
        --skip_;
        return;
    }
    // An unknown word is ignored, but after \* it opens a destination whose whole group is
    // skipped.
    if (!found) {
        if (star)
            S().dest = Dest::Skip; // an ignorable destination we do not know
        return;
    }
    const TRtfKeyword &k = *found;
    // \* only says "skip this destination if you do not know it": a
    // destination we know is read either way. A word that is no destination
    // after \* is some other writer's destination of that name.
    if (star && !RtfIsDestination(k.kw)) {
        S().dest = Dest::Skip;
        return;
    }
    NormalWord(k, t);
}

void ReaderImpl::NormalWord(const TRtfKeyword &k, const TRtfToken &t)
{
    State &s = S();
    const int p = t.Param;
    // A toggle with no parameter or a non-zero one turns on; \b0 turns it off.
    const bool on = !t.HasParam || t.Param != 0;
    // Words that mean something in any destination.
    switch (k.kw) {
    case TRtfKw::U: {
        skip_ = 0;
        if (!t.HasParam)
            return;
        const int code = p < 0 ? p + 65536 : p;
        if (code >= 0 && code <= 0xFFFF && code != 0)
            Sink(QString(QChar(char16_t(code))));
        skip_ = s.uc;
        return;
    }
    case TRtfKw::Uc:
        s.uc = std::clamp(t.HasParam ? p : 1, 0, 16);
        return;
    case TRtfKw::SkipDest:
        s.dest = Dest::Skip;
        return;
    default:
        break;
    }

    // In the font table only font number, charset and code page words count. Each \f first commits
    // the entry before it, whose name is the text read up to then.
    if (s.dest == Dest::FontTable) {
        switch (k.kw) {
        case TRtfKw::Font:
            CommitFont();
            fontId_ = p;
            fontCp_ = -1;
            fontSymbol_ = false;
            break;
        case TRtfKw::FCharset:
            fontCp_ = TRtfCodePages::FromCharset(p);
            fontSymbol_ = p == 2;
            break;
        case TRtfKw::Cpg:
            fontCp_ = p;
            break;
        default:
            break;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        // Colour components are clamped to 0..255.
        const int v = std::clamp(p, 0, 255);
        if (k.kw == TRtfKw::Red)
            red_ = v;
        else if (k.kw == TRtfKw::Green)
            green_ = v;
        else if (k.kw == TRtfKw::Blue)
            blue_ = v;
        return;
    }
    if (s.dest == Dest::Pict) {
        // Sizes are clamped to 0..1000000 and scales to 1..10000 percent, so the scaled size
        // FinishPicture computes stays within int.
        const int v = std::clamp(p, 0, 1000000);
        switch (k.kw) {
        case TRtfKw::Blip: pict_.blip = k.value; break;
        case TRtfKw::PicW: pict_.picw = v; break;
        case TRtfKw::PicH: pict_.pich = v; break;
        case TRtfKw::PicWGoal: pict_.goalw = v; break;
        case TRtfKw::PicHGoal: pict_.goalh = v; break;
        case TRtfKw::PicScaleX: pict_.scalex = std::clamp(p, 1, 10000); break;
        case TRtfKw::PicScaleY: pict_.scaley = std::clamp(p, 1, 10000); break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::FldInst)
        return;
    // A shape gives only its first \pict, and only while no other picture is open; the shape's
    // other words are ignored.
    if (s.dest == Dest::Shape) {
        if (k.kw == TRtfKw::Pict && !pictActive_ && !shapePictTaken_) {
            s.dest = Dest::Pict;
            s.pictOwner = true;
            pict_ = PictureBuild();
            pictActive_ = true;
        }
        return;
    }

    // Normal destination.
    switch (k.kw) {
    case TRtfKw::FontTbl:
        s.dest = Dest::FontTable;
        fontId_ = -1;
        fontName_.clear();
        break;
    case TRtfKw::ColorTbl:
        s.dest = Dest::ColorTable;
        // A new colour table replaces the old one.
        colors_.clear();
        red_ = green_ = blue_ = -1;
        break;
    case TRtfKw::Pict:
        if (!pictActive_) {
            s.dest = Dest::Pict;
            s.pictOwner = true;
            pict_ = PictureBuild();
            pictActive_ = true;
        } else {
            // A picture inside a picture is skipped.
            s.dest = Dest::Skip;
        }
        break;
    case TRtfKw::Field:
        // Every \field gets a new entry, and its child groups inherit the index through their
        // copied state.
        s.field = int(fields_.size());
        fields_.emplace_back();
        break;
    case TRtfKw::FldInst:
        // An instruction outside a field is skipped.
        s.dest = s.field >= 0 ? Dest::FldInst : Dest::Skip;
        break;
    case TRtfKw::FldRslt:
        StartResult();
        break;
    case TRtfKw::NestTableProps:
        // Inside nested row properties, row definition words fill the deeper levels of rowDefs_
        // (see RowLevel), and InFlow is false, so text is dropped.
        s.nestProps = true;
        break;
    case TRtfKw::ListText:
        // Only one number text is held at a time, and only from the normal flow; one inside
        // another or in another destination is skipped.
        if (listOwner_ == 0 && s.dest == Dest::Normal) {
            s.dest = Dest::ListText;
            listOwner_ = stack_.size();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    // \shppict needs no state of its own; its \pict is read as in the normal flow.
    case TRtfKw::ShpPict:
        break;
    case TRtfKw::Shp:
        // Each shape may give one picture.
        shapePictTaken_ = false;
        break;
    case TRtfKw::ShpInst:
        s.dest = Dest::Shape;
        break;
    case TRtfKw::ShpRslt:
        // A shape whose picture was shown skips its drawn result; otherwise the result is read as
        // normal text.
        if (shapePictTaken_)
            s.dest = Dest::Skip;
        break;
    case TRtfKw::Plain:
        s.chr = CharProps();
        break;
    case TRtfKw::Bold: s.chr.bold = on; break;
    case TRtfKw::Italic: s.chr.italic = on; break;
    case TRtfKw::Underline: s.chr.underline = on; break;
    case TRtfKw::UnderlineNone: s.chr.underline = false; break;
    case TRtfKw::Hidden: s.chr.hidden = on; break;
    case TRtfKw::Font: s.chr.font = p; break;
    // A missing or non-positive size falls back to 24 half-points, and sizes are capped at 3276
    // half-points.
    case TRtfKw::FontSize: s.chr.fs = t.HasParam && p > 0 ? std::min(p, 3276) : 24; break;
    case TRtfKw::Color: s.chr.color = p; break;
    case TRtfKw::Pard: s.para = ParaProps(); break;
    case TRtfKw::Align: s.para.align = TRVAlignment(k.value); break;
    case TRtfKw::LeftIndent: s.para.li = std::clamp(p, -1000000, 1000000); break;
    case TRtfKw::RightIndent: s.para.ri = std::clamp(p, -1000000, 1000000); break;
    case TRtfKw::FirstIndent: s.para.fi = std::clamp(p, -1000000, 1000000); break;
    case TRtfKw::SpaceBefore: s.para.sb = std::clamp(p, 0, 1000000); break;
    case TRtfKw::SpaceAfter: s.para.sa = std::clamp(p, 0, 1000000); break;
    case TRtfKw::InTable: s.para.intbl = true; break;
    case TRtfKw::Itap: s.para.itap = std::clamp(p, 0, TRtfDocBuilder::MaxTableDepth); break;
    case TRtfKw::PageBreakBefore: s.para.pageBreakBefore = on; break;
    case TRtfKw::Char:
        Sink(QString(QChar(char16_t(k.value))));
        break;
    case TRtfKw::Tab:
        Sink(QStringLiteral("\t"));
        break;
    case TRtfKw::AnsiCpg:
        // \ansicpg0 or \ansicpg without a parameter keeps the code page already set.
        if (t.HasParam && p > 0)
            ansiCp_ = p;
        break;
    case TRtfKw::CodePage:
        ansiCp_ = k.value;
        break;
    case TRtfKw::Deff:
        deff_ = p;
        break;
    default:
        // Breaks, table structure and row definition words go on to TableWord.
        TableWord(k, t);
        break;
    }
}

// Breaks, table structure and row definitions.
void ReaderImpl::TableWord(const TRtfKeyword &k, const TRtfToken &t)
{
    State &s = S();
    // Number text holds no table structure; only a paragraph end counts there.
    if (s.dest == Dest::ListText && !listFlows_ && k.kw != TRtfKw::Par)
        return;
    const int p = t.Param;
    // Row definition words go to the outer table's slot or, inside \nesttableprops, to the slot of
    // the paragraph's nesting depth.
    RowDefBuild &rd = rowDefs_[RowLevel()];
    switch (k.kw) {
    case TRtfKw::Par: case TRtfKw::Sect: case TRtfKw::Line: case TRtfKw::Page:
    case TRtfKw::Cell: case TRtfKw::NestCell: case TRtfKw::Row: case TRtfKw::NestRow:
        // Every break counts against the paragraph limit, whether or not it reaches the builder.
        Count(breaks_, 1, opt_.MaxParagraphs);
        break;
    default:
        break;
    }
    switch (k.kw) {
    case TRtfKw::Par:
        ParagraphMark();
        break;
    case TRtfKw::Sect:
        // Ends an open paragraph where it is; a section end alone neither
        // starts nor ends a table.
        if (InFlow()) {
            // Number text still waiting is shown before the paragraph ends, so it is not lost.
            if (!number_.empty())
                Enter();
            builder_.EndParagraphIfOpen(CurrentParaStyle());
        }
        break;
    case TRtfKw::Line:
        if (InFlow()) {
            Enter();
            builder_.AddLineBreak();
        }
        break;
    case TRtfKw::Page:
        if (InFlow()) {
            Enter();
            builder_.AddPageBreak(CurrentParaStyle());
        }
        break;
    case TRtfKw::Cell:
        if (!number_.empty() && InFlow())
            Enter();
        // \cell always ends a cell at level 1, and \nestcell ends one at the paragraph's depth but
        // at least 2; neither is held back when the text is out of the flow.
        builder_.EndCell(1, CurrentParaStyle(), CurrentTextStyle());
        break;
    case TRtfKw::NestCell:
        if (!number_.empty() && InFlow())
            Enter();
        builder_.EndCell(std::max(2, ParaLevel()), CurrentParaStyle(), CurrentTextStyle());
        break;
    case TRtfKw::Row:
    case TRtfKw::NestRow: {
        // A row end takes the definition kept for its level: \nestrow at depth 3 uses rowDefs_[3],
        // filled inside that level's \nesttableprops.
        const int level = k.kw == TRtfKw::Row ? 1 : std::max(2, ParaLevel());
        RowDefBuild &def = rowDefs_[std::min(level, TRtfDocBuilder::MaxTableDepth)];
        // The row width is settled only now, since \trwWidth and \trftsWidth may come in either
        // order. Unit 3 keeps the width in twips, 1 means automatic, and anything else leaves it
        // to the cell edges. The definition is not reset, so rows that follow without \trowd
        // repeat it.
        def.def.Width = def.trfts == 3 && def.trw >= 0 ? def.trw
            : def.trfts == 1                           ? kRtfAutoWidth
                                                       : -1;
        builder_.EndRow(level, def.def);
        break;
    }
    case TRtfKw::Trowd:
        // \trowd starts a new definition for this level, dropping the cells of the last one.
        rd = RowDefBuild();
        break;
    case TRtfKw::TrLeft: rd.def.Left = p; break;
    case TRtfKw::TrGaph: rd.def.Gap = std::clamp(p, 0, 100000); break;
    case TRtfKw::TrwWidth: rd.trw = p; break;
    case TRtfKw::TrftsWidth: rd.trfts = p; break;
    case TRtfKw::ClMgf: rd.cell.HMergeFirst = true; break;
    case TRtfKw::ClMrg: rd.cell.HMergeCont = true; break;
    case TRtfKw::ClVmgf: rd.cell.VMergeFirst = true; break;
    case TRtfKw::ClVmrg: rd.cell.VMergeCont = true; break;
    case TRtfKw::ClwWidth: rd.clw = p; break;
    case TRtfKw::ClftsWidth: rd.clfts = p; break;
    case TRtfKw::ClBorder: rd.borderPending = true; break;
    case TRtfKw::BorderNone: rd.borderPending = false; break;
    case TRtfKw::BorderStyle:
        // A cell border counts as drawn only when a line style word follows its border word;
        // \brdrnone clears the pending border, and a style word with no border word before it
        // counts for nothing.
        if (rd.borderPending)
            rd.def.Borders = true;
        rd.borderPending = false;
        break;
    case TRtfKw::Cellx:
        // Each \cellx closes one cell definition with its right edge, merge flags and width, and
        // the next cell starts empty. For example \clftsWidth3\clwWidth2000\cellx2000 gives Width
        // 2000, while \clftsWidth1 gives kRtfAutoWidth.
        rd.cell.Right = p;
        rd.cell.Width = rd.clfts == 3 && rd.clw >= 0 ? rd.clw
            : rd.clfts == 1                          ? kRtfAutoWidth
                                                     : -1;
        rd.def.Cells.push_back(rd.cell);
        rd.cell = TRtfCellDef();
        rd.clw = -1;
        rd.clfts = 0;
        break;
    default:
        break;
    }
}

void ReaderImpl::ParagraphMark()
{
    if (S().dest == Dest::ListText && !listFlows_ && !S().nestProps) {
        // The number text was the paragraph's own text after all.
        listFlows_ = true;
        // Enter sets the table level and shows any number text still waiting from an earlier
        // group, then the held runs follow.
        Enter();
        for (const HeldRun &r : held_)
            builder_.AddText(r.text, r.styleNo, r.tag);
        held_.clear();
        heldChars_ = 0;
    }
    if (InFlow()) {
        Enter();
        // The paragraph takes the styles in force at its end, and an empty one gets an empty run
        // in the current text style.
        builder_.EndParagraph(CurrentParaStyle(), CurrentTextStyle(), S().para.pageBreakBefore);
    }
}

void ReaderImpl::HoldListText(const QString &clean)
{
    // A run that would push held text past kMaxHeldListText is dropped whole, not cut.
    if (heldChars_ + clean.size() > kMaxHeldListText)
        return;
    // Held text counts against the limits now, since it may be shown later.
    Count(characters_, clean.size(), opt_.MaxCharacters);
    Count(runs_, 1, opt_.MaxItems);
    heldChars_ += clean.size();
    // The symbol flag comes from the run's font, or from the default font when none is set.
    const auto font = fonts_.find(S().chr.font >= 0 ? S().chr.font : deff_);
    const bool symbol = font != fonts_.end() && font->second.symbol;
    held_.push_back(HeldRun{clean, CurrentTextStyle(), S().link ? S().tag : QString(), symbol});
}

void ReaderImpl::KeepNumberText()
{
    // One number per paragraph: a second number text before the first was
    // shown (\listtext and \pntext both) is dropped. Blank number text (a
    // heading's empty label and its tab) only spaced a label from the text;
    // alone it would indent the text.
    const bool blank = std::all_of(held_.begin(), held_.end(),
                                   [](const HeldRun &r) { return r.text.trimmed().isEmpty(); });
    if (!number_.empty() || blank)
        return;
    number_ = std::move(held_);
    // A moved-from vector is valid but its contents are unspecified; clear makes it empty.
    held_.clear();
    // A bullet from a symbol font (Word's Symbol \'b7, Wingdings' squares
    // and arrows) would read as a letter of the code page.
    for (HeldRun &r : number_)
        if (r.symbol)
            for (QChar &c : r.text)
                if (!c.isSpace())
                    c = QChar(0x2022);
}

void ReaderImpl::Enter()
{
    // Called before anything goes into the flow: it makes the builder's level match the
    // paragraph's and shows any waiting number text once.
    builder_.SetLevel(ParaLevel());
    // The number text keeps its own look; its tab stays a tab (the view puts
    // the first tab stop at the hanging indent).
    for (const HeldRun &r : number_)
        builder_.AddText(r.text, r.styleNo, r.tag);
    number_.clear();
}

void ReaderImpl::StartResult()
{
    State &s = S();
    if (s.field < 0 || s.field >= int(fields_.size()))
        return;
    Field &f = fields_[size_t(s.field)];
    // The instruction is parsed only at the field's first \fldrslt; after that the result group
    // and its children carry the link flag and tag.
    if (!f.resolved) {
        f.resolved = true;
        const QString target = RtfHyperlinkTarget(f.inst);
        if (!target.isEmpty()) {
            f.isLink = true;
            // OnReadHyperlink, when set, turns the target into the tag; otherwise the target
            // itself is the tag.
            f.tag = opt_.OnReadHyperlink ? opt_.OnReadHyperlink(target) : target;
        }
    }
    if (f.isLink) {
        s.link = true;
        s.tag = f.tag;
    }
}

void ReaderImpl::AppendBytes(QByteArrayView bytes)
{
    const int cp = TextCodePage();
    // Bytes of different code pages are never decoded together: when the code page changes, for
    // example after an \f, the pending bytes are decoded first.
    if (!pendingBytes_.isEmpty() && cp != pendingCp_)
        FlushBytes();
    pendingCp_ = cp;
    pendingBytes_.append(bytes);
}

void ReaderImpl::FlushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const QString s = codePages_.Decode(pendingBytes_, pendingCp_);
    pendingBytes_.clear();
    Sink(s);
}

void ReaderImpl::Sink(const QString &text)
{
    State &s = S();
    switch (s.dest) {
    case Dest::Normal:
    case Dest::ListText: {
        // Hidden text, nested row properties and empty text drop out here; for number text the
        // group's flow state decides below.
        if (s.chr.hidden || s.nestProps || text.isEmpty())
            return;
        // Control characters other than the tab carry no text (the writer
        // drops them too).
        QString clean = text;
        clean.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        if (clean.isEmpty())
            return;
        // Number text not yet known to be the paragraph's own text is held with its style.
        if (s.dest == Dest::ListText && !listFlows_) {
            HoldListText(clean);
            return;
        }
        Count(characters_, clean.size(), opt_.MaxCharacters);
        Count(runs_, 1, opt_.MaxItems);
        // Enter comes before the text so that a waiting number is shown first and the table level
        // is right.
        Enter();
        builder_.AddText(clean, CurrentTextStyle(), s.link ? s.tag : QString());
        break;
    }
    case Dest::FontTable:
        // In the font table the text is the font name up to ';', which commits the entry; names
        // are capped at 256 characters.
        for (QChar c : text) {
            if (c == u';')
                CommitFont();
            else if (fontName_.size() < 256)
                fontName_ += c;
        }
        break;
    case Dest::FldInst:
        if (s.field >= 0 && s.field < int(fields_.size())) {
            QString &inst = fields_[size_t(s.field)].inst;
            // Instruction text past kMaxFieldInst characters is dropped.
            if (inst.size() < kMaxFieldInst)
                inst += text.left(kMaxFieldInst - inst.size());
        }
        break;
    default:
        break;
    }
}

int ReaderImpl::TextCodePage()
{
    const State &s = S();
    // In the font table the entry's own code page applies, else the font of the run or the default
    // font, else the document's.
    if (s.dest == Dest::FontTable)
        return fontCp_ > 0 ? fontCp_ : ansiCp_;
    const int f = s.chr.font >= 0 ? s.chr.font : deff_;
    const auto it = fonts_.find(f);
    if (it != fonts_.end() && it->second.codePage > 0)
        return it->second.codePage;
    return ansiCp_;
}

void ReaderImpl::CommitFont()
{
    const QString name = fontName_.trimmed();
    // An entry needs a number and a non-empty name; a later entry with the same number replaces an
    // earlier one, and no new numbers are added once 4096 are kept.
    if (fontId_ >= 0 && !name.isEmpty() && fonts_.size() < 4096)
        fonts_[fontId_] = Font{name, fontCp_, fontSymbol_};
    fontName_.clear();
}

void ReaderImpl::CommitColor()
{
    if (colors_.size() >= 4096)
        return;
    if (red_ < 0 && green_ < 0 && blue_ < 0)
        colors_.emplace_back(); // automatic
    else
        colors_.emplace_back(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0));
    red_ = green_ = blue_ = -1;
}

void ReaderImpl::FinishPicture()
{
    pictActive_ = false;
    // Only JPEG and PNG pictures with data are kept; other kinds are read and dropped.
    if ((pict_.blip != kRtfBlipJpeg && pict_.blip != kRtfBlipPng) || pict_.data.isEmpty())
        return;
    TRVPicture pic;
    pic.Format = pict_.blip == kRtfBlipJpeg ? TRVPictureFormat::Jpeg : TRVPictureFormat::Png;
    pic.Data = std::move(pict_.data);
    // Goal sizes are twips; \picw/\pich of bitmaps are pixels.
    const double w = pict_.goalw > 0 ? pict_.goalw / 15.0 : pict_.picw;
    const double h = pict_.goalh > 0 ? pict_.goalh / 15.0 : pict_.pich;
    pic.Width = int(std::lround(w * pict_.scalex / 100.0));
    pic.Height = int(std::lround(h * pict_.scaley / 100.0));
    pict_ = PictureBuild();
    // The picture group's own state is about to go; its text flow is the parent's.
    const State &parent = stack_.size() >= 2 ? stack_[stack_.size() - 2] : stack_.back();
    const bool flows = parent.dest == Dest::Normal || (parent.dest == Dest::ListText && listFlows_);
    const bool shape = parent.dest == Dest::Shape;
    // Pictures that are neither in the flow nor in a shape, and pictures in nested row properties,
    // are dropped.
    if ((!flows && !shape) || parent.nestProps)
        return;
    // A picture taken from a shape marks the shape, so its drawn result is skipped.
    shapePictTaken_ = shapePictTaken_ || shape;
    Enter();
    builder_.AddPicture(pic);
}

int ReaderImpl::ParaLevel()
{
    const ParaProps &p = S().para;
    // \itap wins over \intbl; \intbl alone means depth 1, and neither means the document itself.
    const int level = p.itap > 0 ? p.itap : (p.intbl ? 1 : 0);
    return std::min(level, TRtfDocBuilder::MaxTableDepth);
}

int ReaderImpl::RowLevel()
{
    // Outside \nesttableprops, row words belong to the outer table; inside, they belong to the
    // paragraph's depth, at least 2.
    if (!S().nestProps)
        return 1;
    return std::clamp(ParaLevel(), 2, TRtfDocBuilder::MaxTableDepth);
}

TRVTextStyle ReaderImpl::CurrentLook()
{
    const State &s = S();
    TRVTextStyle look;
    // The font name is set only when the font is in the table; otherwise the look keeps its
    // default name.
    const int f = s.chr.font >= 0 ? s.chr.font : deff_;
    const auto it = fonts_.find(f);
    if (it != fonts_.end())
        look.FontName = it->second.name;
    look.Size = std::max(1, (s.chr.fs + 1) / 2);
    look.Bold = s.chr.bold;
    look.Italic = s.chr.italic;
    look.Underline = s.chr.underline;
    const int c = s.chr.color;
    // Index 0, automatic entries and indexes outside the table give black.
    look.Color = c > 0 && c < int(colors_.size()) && colors_[size_t(c)].isValid()
        ? colors_[size_t(c)] : QColor(0, 0, 0);
    look.IsLink = s.link;
    return look;
}

int ReaderImpl::CurrentParaStyle()
{
    const ParaProps &p = S().para;
    TRVParaStyle look;
    look.Alignment = p.align;
    // Twips are turned into pixels, and the mapper returns the index of a matching paragraph
    // style.
    look.LeftIndent = TwipsToPx(p.li);
    look.RightIndent = TwipsToPx(p.ri);
    look.FirstIndent = TwipsToPx(p.fi);
    look.SpaceBefore = TwipsToPx(p.sb);
    look.SpaceAfter = TwipsToPx(p.sa);
    return mapper_.MapPara(look);
}

} // namespace

bool TRtfReader::LooksRtf(const QByteArray &bytes)
{
    // Only the opening bytes are checked.
    return bytes.startsWith("{\\rtf");
}

TRtfReadResult TRtfReader::Read(const QByteArray &rtf, TRVStyle &sheet,
                                const TRtfReadOptions &options)
{
    TRtfReadResult res;
    // Data that does not start with {\rtf is refused before any parsing.
    if (!LooksRtf(rtf)) {
        res.Error = QStringLiteral("The data is not an RTF document.");
        return res;
    }
    // The reader lives only for this call and fills res through its reference.
    ReaderImpl(rtf, sheet, options, res).Run();
    return res;
}

} // namespace platform
