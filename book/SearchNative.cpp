/*
 * Answers whether a native stream's text items hold the needle by walking its bytes with a
 * bounds-checked cursor instead of loading the document. Holds checks the header and both style
 * tables and records their counts so that items can check their style numbers. Body reads a
 * counted list of items, Item decodes one, and TableItem walks cells, recursing into Body one
 * depth deeper for each cell. Text items in scope go into the scratch's TFoldedItems, which may
 * decide alone; otherwise one byte search over all kept texts runs once the walk stops, cleanly or
 * at damage.
 */
#include "book/SearchNative.h"

#include "platform/richtext/RVNative.h"
#include "platform/richtext/RvTable.h"

#include <cstdint>
#include <cstring>

namespace book {

namespace {

// The bounds the native reader checks (RVNative.cpp).
constexpr qint64 kMaxTableSide = 4096;
constexpr int kMaxStyleSize = 1638;
constexpr unsigned kLastAlignment = 3;  // TRVAlignment::Justify
constexpr unsigned kLastPictureFormat = 1;
constexpr unsigned kLastVAlign = 3;

// Item kind codes, read as the first byte of every item; any other value is damage.
enum Kind : unsigned char { Text = 0, Picture = 1, LineBreak = 2, PageBreak = 3, Table = 4 };

// Stops the walk: Found when a text item holds the needle, Broken at the
// first damage (the reader keeps nothing after it).
enum class Outcome { More, Found, Broken };

// One pass over one stream: p_ and n_ are the bytes and pos_ is the cursor, which only moves
// forward. Every read fails rather than go past n_, so a false return means the stream ended or
// broke.
class Walker {
public:
    Walker(std::string_view bytes, const TSearchNeedle &needle, TItemScope scope, TNativeScratch &scratch)
        : p_(reinterpret_cast<const unsigned char *>(bytes.data())), n_(bytes.size()), needle_(needle),
          scope_(scope), scratch_(scratch)
    {
    }

    bool Holds()
    {
        // A stream must start with the four magic bytes; shorter input fails here before any read.
        if (n_ < 4 || std::memcmp(p_, "FRVF", 4) != 0)
            return false;
        pos_ = 4;
        quint32 version = 0, flags = 0, hasColor = 0;
        // Only the exact version the native reader knows is walked; flags are read and otherwise
        // ignored.
        if (!U16(version) || version != platform::TRVNative::Version || !U16(flags) || !U8(hasColor))
            return false;
        // When flagged, a background colour takes four bytes, which are skipped.
        if (hasColor && !Skip(4))
            return false;
        quint32 count = 0;
        // Each text style takes at least 17 bytes: two 4-byte string lengths, the size and five
        // skipped bytes. A count that cannot fit is refused before looping; for example, count 10
        // with 100 bytes left fails because 170 > 100.
        if (!U32(count) || qint64(count) * 17 > Remaining())
            return false;
        for (quint32 i = 0; i < count; ++i) {
            qint32 size = 0;
            if (!String() || !String() || !I32(size) || !Skip(1 + 4) || size < 1 || size > kMaxStyleSize)
                return false;
        }
        textStyles_ = qint64(count);
        // Each paragraph style takes at least 25 bytes: a 4-byte string length, the alignment byte
        // and five 4-byte values.
        if (!U32(count) || qint64(count) * 25 > Remaining())
            return false;
        for (quint32 i = 0; i < count; ++i) {
            quint32 align = 0;
            if (!String() || !U8(align) || align > kLastAlignment || !Skip(5 * 4))
                return false;
        }
        paraStyles_ = qint64(count);
        // One grid per depth, sized once: nested walks index it by depth.
        if (scratch_.covered.size() < size_t(platform::TRVNative::MaxNesting) + 2)
            scratch_.covered.resize(size_t(platform::TRVNative::MaxNesting) + 2);
        // Must be cleared per document, or texts and a decision from the previous stream would
        // carry over.
        scratch_.items.Clear();
        // The items kept before any damage are all there is: their texts
        // are searched together once the walk ends.
        return Body(0) == Outcome::Found || scratch_.items.Found(needle_, true);
    }

private:
    qint64 Remaining() const { return qint64(n_ - pos_); }
    // A negative length never counts as available, so no read can move the cursor backwards.
    bool Need(qint64 k) const { return k >= 0 && k <= Remaining(); }
    bool Skip(qint64 k)
    {
        if (!Need(k))
            return false;
        pos_ += size_t(k);
        return true;
    }
    bool U8(quint32 &v)
    {
        if (!Need(1))
            return false;
        v = p_[pos_++];
        return true;
    }
    bool U16(quint32 &v)
    {
        if (!Need(2))
            return false;
        // Little-endian: bytes 0x34 then 0x12 read as 0x1234.
        v = quint32(p_[pos_]) | quint32(p_[pos_ + 1]) << 8;
        pos_ += 2;
        return true;
    }
    bool U32(quint32 &v)
    {
        if (!Need(4))
            return false;
        v = quint32(p_[pos_]) | quint32(p_[pos_ + 1]) << 8 | quint32(p_[pos_ + 2]) << 16
            | quint32(p_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool I32(qint32 &v)
    {
        quint32 u = 0;
        if (!U32(u))
            return false;
        // Reinterpreted as two's complement, so 0xFFFFFFFF reads as -1 and fails the callers'
        // non-negative checks.
        v = qint32(u);
        return true;
    }
    // A counted string or blob, skipped; `at` receives its bytes.
    bool String(std::string_view *at = nullptr)
    {
        quint32 len = 0;
        if (!U32(len) || !Need(qint64(len)))
            return false;
        if (at)
            *at = std::string_view(reinterpret_cast<const char *>(p_ + pos_), len);
        pos_ += len;
        return true;
    }

    Outcome Body(int depth)
    {
        // Depth beyond MaxNesting is damage, which also bounds the recursion through nested
        // tables.
        if (depth > platform::TRVNative::MaxNesting)
            return Outcome::Broken;
        quint32 count = 0;
        // Each item needs at least six bytes (kind, flags and paragraph number), so the count is
        // checked against what remains.
        if (!U32(count) || qint64(count) * 6 > Remaining())
            return Outcome::Broken;
        for (quint32 i = 0; i < count; ++i) {
            const Outcome o = Item(depth);
            if (o != Outcome::More)
                return o;
        }
        return Outcome::More;
    }

    Outcome Item(int depth)
    {
        quint32 kind = 0, flags = 0;
        qint32 paraNo = 0;
        // A paragraph number must name one of the paragraph styles counted in the header.
        if (!U8(kind) || !U8(flags) || !I32(paraNo) || paraNo < 0 || paraNo >= paraStyles_)
            return Outcome::Broken;
        switch (kind) {
        case Text: {
            qint32 styleNo = 0;
            std::string_view text;
            // The string after the text is skipped; the style number must name a text style from
            // the header.
            if (!I32(styleNo) || !String(&text) || !String() || styleNo < 0 || styleNo >= textStyles_)
                return Outcome::Broken;
            // Top-level texts are always searched; a cell's texts are searched only when the scope
            // takes cells.
            const bool inScope = depth == 0 || scope_ == TItemScope::ItemsAndCells;
            if (inScope) {
                scratch_.items.Add(text, needle_, scratch_.fold);
                // Without search, Found only reports an item decided on its own; byte-folded texts
                // wait for the final search in Holds.
                if (scratch_.items.Found(needle_, false))
                    return Outcome::Found;
            }
            return Outcome::More;
        }
        case Picture: {
            quint32 format = 0, valign = 0;
            qint32 width = 0, height = 0;
            // A picture is only validated and its data blob skipped; nothing in it is searched.
            if (!U8(format) || !I32(width) || !I32(height) || !U8(valign) || !String()
                || format > kLastPictureFormat || valign > kLastVAlign || width < 0 || height < 0)
                return Outcome::Broken;
            return Outcome::More;
        }
        case LineBreak:
        case PageBreak:
            return Outcome::More;
        case Table:
            return TableItem(depth);
        default:
            return Outcome::Broken;
        }
    }

    Outcome TableItem(int depth)
    {
        qint32 rows = 0, cols = 0, ignored = 0;
        // Three more 32-bit values follow the sizes and are read only to move past them.
        if (!I32(rows) || !I32(cols) || !I32(ignored) || !I32(ignored) || !I32(ignored))
            return Outcome::Broken;
        // Every place carries at least its presence byte, so a table with more places than bytes
        // left is damage before any cell is read.
        if (rows < 0 || cols < 0 || rows > kMaxTableSide || cols > kMaxTableSide
            || qint64(rows) * cols > Remaining())
            return Outcome::Broken;
        // places_ sums the places of every table at every depth, capping the work per document.
        places_ += qint64(rows) * cols;
        if (places_ > platform::TRVTable::MaxPlacesPerDocument)
            return Outcome::Broken;
        // The places covered by a merged cell, for this table; a cell's
        // nested tables use the next depth's grid.
        scratch_.covered[size_t(depth)].assign(size_t(rows) * size_t(cols), 0);
        for (qint32 r = 0; r < rows; ++r)
            for (qint32 c = 0; c < cols; ++c) {
                quint32 present = 0;
                if (!U8(present))
                    return Outcome::Broken;
                const bool covered = scratch_.covered[size_t(depth)][size_t(r) * size_t(cols) + size_t(c)];
                // A place must be present exactly when it is not covered by an earlier merged
                // cell; any mismatch is damage.
                if (bool(present) == covered)
                    return Outcome::Broken;
                if (!present)
                    continue;
                qint32 rowSpan = 1, colSpan = 1, width = 0;
                if (!I32(rowSpan) || !I32(colSpan) || !I32(width))
                    return Outcome::Broken;
                // Only a real span merges; a 1 by 1 cell covers nothing.
                if ((rowSpan != 1 || colSpan != 1) && !Merge(depth, rows, cols, r, c, rowSpan, colSpan))
                    return Outcome::Broken;
                // The cell's body is walked at once, before the next place, on the next depth's
                // grid, so this table's grid stays intact.
                const Outcome o = Body(depth + 1);
                if (o != Outcome::More)
                    return o;
            }
        return Outcome::More;
    }

    // TRVTable::MergeCells' rule: the block stays in the table and covers no
    // place covered already (the places after (r, c) are all still plain).
    bool Merge(int depth, qint32 rows, qint32 cols, qint32 r, qint32 c, qint32 rowSpan, qint32 colSpan)
    {
        // The block must start at (r, c) and end inside the table: in a 3 by 3 table, a cell at
        // (1, 1) may span at most 2 rows and 2 columns.
        if (rowSpan < 1 || colSpan < 1 || rowSpan > rows - r || colSpan > cols - c)
            return false;
        std::vector<unsigned char> &grid = scratch_.covered[size_t(depth)];
        for (qint32 i = r; i < r + rowSpan; ++i)
            for (qint32 j = c; j < c + colSpan; ++j)
                if (grid[size_t(i) * size_t(cols) + size_t(j)])
                    return false;
        // The top-left place stays the cell itself; the other places are marked covered, so their
        // presence bytes must then be 0.
        for (qint32 i = r; i < r + rowSpan; ++i)
            for (qint32 j = c; j < c + colSpan; ++j)
                if (i != r || j != c)
                    grid[size_t(i) * size_t(cols) + size_t(j)] = 1;
        return true;
    }

    const unsigned char *p_;
    size_t n_;
    size_t pos_ = 0;
    const TSearchNeedle &needle_;
    TItemScope scope_;
    TNativeScratch &scratch_;
    qint64 textStyles_ = 0;
    qint64 paraStyles_ = 0;
    qint64 places_ = 0;
};

} // namespace

bool NativeStreamHolds(std::string_view plain, const TSearchNeedle &needle, TItemScope scope,
                       TNativeScratch &scratch)
{
    // An empty needle matches nothing, before any byte is read.
    if (needle.Empty())
        return false;
    return Walker(plain, needle, scope, scratch).Holds();
}

} // namespace book
