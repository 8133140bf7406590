/*
 * Turns run and paragraph looks into style numbers of the shared sheet. MapText and MapPara first
 * look in a cache of up to 32 recent looks, then either reuse an exact match or append a style
 * (AddIfNeeded), or pick the nearest existing style by TextDistance or ParaDistance (UseClosest).
 * Cached numbers are returned without consulting the sheet again.
 */
#include "platform/richtext/RtfStyleMapper.h"
#include "platform/richtext/RtfReader.h"

#include <cstdlib>
#include <limits>

namespace platform {

TRtfStyleMapper::TRtfStyleMapper(TRVStyle &sheet, TRVStyleMode textMode, TRVStyleMode paraMode)
    : sheet_(sheet), textMode_(textMode), paraMode_(paraMode)
{
}

int TRtfStyleMapper::TextDistance(const TRVTextStyle &a, const TRVTextStyle &b)
{
    int d = 0;
    d += a.Bold != b.Bold ? 40 : 0;
    d += a.Italic != b.Italic ? 40 : 0;
    d += a.Underline != b.Underline ? 30 : 0;
    d += a.FontName.compare(b.FontName, Qt::CaseInsensitive) != 0 ? 20 : 0;
    // The size gap is clamped to 1000 so the product cannot overflow; sizes 10 and 12 add 8.
    d += 4 * std::min(std::abs(a.Size - b.Size), 1000);
    const int dc = std::abs(a.Color.red() - b.Color.red()) + std::abs(a.Color.green() - b.Color.green())
        + std::abs(a.Color.blue() - b.Color.blue());
    // The colour gap scales from 0–765 down to 0–60: pure red against black gives 255 * 60 / 765 =
    // 20.
    d += dc * 60 / 765;
    return d;
}

int TRtfStyleMapper::ParaDistance(const TRVParaStyle &a, const TRVParaStyle &b)
{
    // Each gap is taken in 64 bits and capped at 100000, so extreme ints cannot overflow and the
    // sum stays at most 500100.
    auto diff = [](int x, int y) { return int(std::min<long long>(std::llabs(qint64(x) - y), 100000)); };
    int d = a.Alignment != b.Alignment ? 100 : 0;
    d += diff(a.LeftIndent, b.LeftIndent) + diff(a.RightIndent, b.RightIndent)
        + diff(a.FirstIndent, b.FirstIndent) + diff(a.SpaceBefore, b.SpaceBefore)
        + diff(a.SpaceAfter, b.SpaceAfter);
    return d;
}

int TRtfStyleMapper::ClosestText(const QList<TRVTextStyle> &styles, const TRVTextStyle &look)
{
    // When no style shares the look's link flag, the filter is dropped; a link run on a sheet
    // without link styles is compared with every style.
    bool anySameLink = false;
    for (const TRVTextStyle &s : styles)
        anySameLink = anySameLink || s.IsLink == look.IsLink;
    int best = -1;
    int bestD = std::numeric_limits<int>::max();
    for (int i = 0; i < styles.size(); ++i) {
        if (anySameLink && styles[i].IsLink != look.IsLink)
            continue;
        const int d = TextDistance(styles[i], look);
        // The strict comparison keeps the first, lower-numbered style on ties.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

int TRtfStyleMapper::ClosestPara(const QList<TRVParaStyle> &styles, const TRVParaStyle &look)
{
    int best = -1;
    int bestD = std::numeric_limits<int>::max();
    for (int i = 0; i < styles.size(); ++i) {
        const int d = ParaDistance(styles[i], look);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

void TRtfStyleMapper::EnsureStyles()
{
    if (sheet_.TextStyleCount() == 0) {
        TRVTextStyle s;
        s.StyleName = QStringLiteral("Normal text");
        sheet_.AddTextStyle(s);
    }
    if (sheet_.ParaStyleCount() == 0) {
        TRVParaStyle s;
        s.StyleName = QStringLiteral("Paragraph Style");
        sheet_.AddParaStyle(s);
    }
}

int TRtfStyleMapper::MapText(const TRVTextStyle &look)
{
    // A hit only needs an equal look, so repeated runs skip the sheet search.
    for (const auto &[cached, no] : textCache_)
        if (cached.SameLook(look))
            return no;
    int no = -1;
    if (textMode_ == TRVStyleMode::AddIfNeeded) {
        no = sheet_.FindTextStyle(look);
        if (no < 0) {
            TRVTextStyle s = look;
            // The count is read before adding, so a sheet with 3 styles gets "Text 3" at number 3.
            s.StyleName = QStringLiteral("Text %1").arg(sheet_.TextStyleCount());
            no = sheet_.AddTextStyle(s);
        }
    } else {
        no = ClosestText(sheet_.TextStyles, look);
        // In UseClosest mode a style is added only when the sheet has no text styles at all.
        if (no < 0) {
            TRVTextStyle s = look;
            s.StyleName = QStringLiteral("Normal text");
            no = sheet_.AddTextStyle(s);
        }
    }
    // At 32 entries the oldest look is evicted first.
    if (textCache_.size() >= 32)
        textCache_.removeFirst();
    textCache_.append({look, no});
    return no;
}

int TRtfStyleMapper::MapPara(const TRVParaStyle &look)
{
    for (const auto &[cached, no] : paraCache_)
        if (cached.SameLook(look))
            return no;
    int no = -1;
    if (paraMode_ == TRVStyleMode::AddIfNeeded) {
        no = sheet_.FindParaStyle(look);
        if (no < 0) {
            TRVParaStyle s = look;
            s.StyleName = QStringLiteral("Paragraph %1").arg(sheet_.ParaStyleCount());
            no = sheet_.AddParaStyle(s);
        }
    } else {
        no = ClosestPara(sheet_.ParaStyles, look);
        if (no < 0) {
            TRVParaStyle s = look;
            s.StyleName = QStringLiteral("Paragraph Style");
            no = sheet_.AddParaStyle(s);
        }
    }
    if (paraCache_.size() >= 32)
        paraCache_.removeFirst();
    paraCache_.append({look, no});
    return no;
}

} // namespace platform
