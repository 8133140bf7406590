/*
 * Keeps a document's items in a vector. Every Add* helper funnels through AddItem, which enforces
 * the paragraph rules. WalkItems gives ForEachItem its depth-first order through nested cell
 * documents. LinkCount, FindLink and JumpIdOf all number links in that walk, so their jump ids
 * agree with each other.
 */
#include "platform/richtext/RVDocument.h"

#include <QRegularExpression>
#include <cassert>

namespace platform {

TRVItem &TRVItemRef::Item() const
{
    return Doc->Item(Index);
}

TRVItem &TRVDocument::Item(int i)
{
    // The bounds check holds only in builds with assertions enabled.
    assert(i >= 0 && i < ItemCount());
    return items_[size_t(i)];
}

const TRVItem &TRVDocument::Item(int i) const
{
    assert(i >= 0 && i < ItemCount());
    return items_[size_t(i)];
}

TRVTable *TRVDocument::GetTable(int i)
{
    return i >= 0 && i < ItemCount() && Item(i).IsTable() ? Item(i).Table.get() : nullptr;
}

const TRVTable *TRVDocument::GetTable(int i) const
{
    // The non-const GetTable changes nothing, so casting away const here only reuses it.
    return const_cast<TRVDocument *>(this)->GetTable(i);
}

void TRVDocument::Clear()
{
    // The background and own style tables are reset too, so a following load does not inherit them
    // from the previous document.
    items_.clear();
    Color = QColor();
    TextStyles.reset();
    ParaStyles.reset();
}

void TRVDocument::AddItem(TRVItem item)
{
    // A table item always gets a table object, empty 0x0 if none was given, and always starts its
    // own paragraph.
    if (item.StyleNo == rvsTable) {
        if (!item.Table)
            item.Table = std::make_unique<TRVTable>(0, 0);
        item.NewParagraph = true;
    }
    if (items_.empty()) {
        item.NewParagraph = true;
    } else {
        const TRVItem &last = items_.back();
        if (last.StyleNo == rvsTable || last.StyleNo == rvsPageBreak || item.StyleNo == rvsPageBreak)
            item.NewParagraph = true;
        if (!item.NewParagraph)
            item.ParaNo = last.ParaNo; // a paragraph has one style
    }
    items_.push_back(std::move(item));
}

void TRVDocument::AddTextNL(const QString &text, int styleNo, int paraNo, const QString &tag)
{
    // "\r\n" is listed first so it counts as one break, not two. Empty parts are kept: "a\r\nb\n"
    // gives "a", "b" and "", three paragraphs, and empty text gives one empty paragraph.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    for (const QString &line : lines)
        AddItem(TRVItem::MakeText(line, styleNo, paraNo, true, tag));
}

void TRVDocument::AddText(const QString &text, int styleNo, const QString &tag)
{
    // The text starts a paragraph only in an empty document. Otherwise it continues the last
    // item's paragraph style.
    const int para = items_.empty() ? 0 : items_.back().ParaNo;
    AddItem(TRVItem::MakeText(text, styleNo, para, items_.empty(), tag));
}

void TRVDocument::AddPicture(const TRVPicture &pic, int paraNo)
{
    if (paraNo < 0)
        AddItem(TRVItem::MakePicture(pic, items_.empty() ? 0 : items_.back().ParaNo, false));
    else
        AddItem(TRVItem::MakePicture(pic, paraNo, true));
}

void TRVDocument::AddLineBreak()
{
    // The break takes the current paragraph style, and whether it starts a paragraph is left to
    // AddItem's rules.
    AddItem(TRVItem::MakeLineBreak(items_.empty() ? 0 : items_.back().ParaNo));
}

void TRVDocument::AddPageBreak()
{
    // AddItem makes the page break, and also the item after it, start a new paragraph.
    AddItem(TRVItem::MakePageBreak(items_.empty() ? 0 : items_.back().ParaNo));
}

TRVTable &TRVDocument::AddTable(int rows, int cols, int paraNo)
{
    AddItem(TRVItem::MakeTable(std::make_unique<TRVTable>(rows, cols), paraNo));
    return *items_.back().Table;
}

void TRVDocument::AppendDocument(const TRVDocument &other)
{
    // Appending to itself would grow items_ while it is being iterated, so a copy is taken first
    // and appended instead.
    if (&other == this) {
        const TRVDocument copy(other);
        AppendDocument(copy);
        return;
    }
    items_.reserve(items_.size() + other.items_.size());
    for (const TRVItem &it : other.items_)
        AddItem(it);
}

namespace {

// The template serves both the const and the mutable walk. The walk is pre-order (a table item
// first, then its cells, depth+1), and a false from fn at any depth aborts every outer level too.
template <class Doc, class Fn>
bool WalkItems(Doc &doc, const Fn &fn, int depth)
{
    for (int i = 0; i < doc.ItemCount(); ++i) {
        if (!fn(doc, i, depth))
            return false;
        auto *table = doc.GetTable(i);
        if (!table)
            continue;
        for (int r = 0; r < table->RowCount(); ++r)
            for (int c = 0; c < table->CellCount(r); ++c) {
                auto *cell = table->Cell(r, c);
                // A null cell (a covered place) is skipped.
                if (cell && !WalkItems(cell->Document(), fn, depth + 1))
                    return false;
            }
    }
    return true;
}

bool IsLinkItem(const TRVStyle &sheet, const TRVItem &it)
{
    // Style numbers outside the sheet, including the negative ones of tables and breaks, never
    // count as links.
    return it.StyleNo >= 0 && it.StyleNo < sheet.TextStyleCount()
        && sheet.TextStyles[it.StyleNo].IsLink;
}

} // namespace

bool TRVDocument::ForEachItem(const ConstVisitor &fn) const
{
    return WalkItems(*this, fn, 0);
}

bool TRVDocument::ForEachItem(const Visitor &fn)
{
    return WalkItems(*this, fn, 0);
}

int TRVDocument::LinkCount(const TRVStyle &sheet) const
{
    int n = 0;
    ForEachItem(ConstVisitor([&](const TRVDocument &d, int i, int) {
        n += IsLinkItem(sheet, d.Item(i)) ? 1 : 0;
        return true;
    }));
    return n;
}

TRVItemRef TRVDocument::FindLink(const TRVStyle &sheet, int jumpId)
{
    TRVItemRef found;
    // Negative ids find nothing without walking.
    if (jumpId < 0)
        return found;
    int n = 0;
    ForEachItem(Visitor([&](TRVDocument &d, int i, int) {
        if (!IsLinkItem(sheet, d.Item(i)))
            return true;
        // n counts links in walk order, so jumpId 2 stops at the third link met.
        if (n++ == jumpId) {
            found = {&d, i};
            return false;
        }
        return true;
    }));
    return found;
}

int TRVDocument::JumpIdOf(const TRVStyle &sheet, const TRVDocument *doc, int index) const
{
    int n = 0;
    int result = -1;
    ForEachItem(ConstVisitor([&](const TRVDocument &d, int i, int) {
        const bool link = IsLinkItem(sheet, d.Item(i));
        // The target is matched by document address and index. If it is not a link, or is never
        // reached, the result is -1.
        if (&d == doc && i == index) {
            result = link ? n : -1;
            return false;
        }
        n += link ? 1 : 0;
        return true;
    }));
    return result;
}

QString TRVDocument::PlainText() const
{
    QString out;
    bool first = true;
    for (const TRVItem &it : items_) {
        // A newline goes before every paragraph start except the first item.
        if (it.NewParagraph && !first)
            out += QLatin1Char('\n');
        first = false;
        if (it.IsText()) {
            out += it.Text;
        } else if (it.StyleNo == rvsLineBreak) {
            out += QLatin1Char('\n');
        } else if (it.IsTable()) {
            const TRVTable &t = *it.Table;
            QStringList cells;
            for (int r = 0; r < t.RowCount(); ++r)
                for (int c = 0; c < t.CellCount(r); ++c)
                    if (const TRVTableCell *cell = t.Cell(r, c)) {
                        // Cell text is taken recursively, so nested tables flatten the same way.
                        // Empty cells are dropped and the rest joined by newlines.
                        const QString s = cell->Document().PlainText();
                        if (!s.isEmpty())
                            cells << s;
                    }
            out += cells.join(QLatin1Char('\n'));
        }
    }
    return out;
}

} // namespace platform
