/*
 * Gives document items their value behaviour and their factory functions. Copying an item
 * deep-copies its table, and each Make function sets the style number and paragraph flag that its
 * kind of item needs.
 */
#include "platform/richtext/RvItem.h"
#include "platform/richtext/RvTable.h"

namespace platform {

TRVItem::TRVItem(const TRVItem &o)
    : StyleNo(o.StyleNo), ParaNo(o.ParaNo), NewParagraph(o.NewParagraph), Text(o.Text),
      Tag(o.Tag), Picture(o.Picture),
      Table(o.Table ? std::make_unique<TRVTable>(*o.Table) : nullptr)
{
}

TRVItem::TRVItem(TRVItem &&) noexcept = default;
TRVItem &TRVItem::operator=(TRVItem &&) noexcept = default;
TRVItem::~TRVItem() = default;

TRVItem &TRVItem::operator=(const TRVItem &o)
{
    if (this != &o) {
        // The copy is made first and then moved in, so if copying the table throws, this item is
        // left unchanged.
        TRVItem copy(o);
        *this = std::move(copy);
    }
    return *this;
}

TRVItem TRVItem::MakeText(const QString &text, int styleNo, int paraNo, bool newPara,
                          const QString &tag)
{
    TRVItem it;
    // A negative style number would make the item a non-text kind, so it is clamped to 0.
    it.StyleNo = styleNo < 0 ? 0 : styleNo;
    it.ParaNo = paraNo;
    it.NewParagraph = newPara;
    it.Text = text;
    it.Tag = tag;
    return it;
}

TRVItem TRVItem::MakePicture(const TRVPicture &pic, int paraNo, bool newPara)
{
    TRVItem it;
    it.StyleNo = rvsPicture;
    it.ParaNo = paraNo;
    it.NewParagraph = newPara;
    it.Picture = pic;
    return it;
}

TRVItem TRVItem::MakeLineBreak(int paraNo)
{
    TRVItem it;
    it.StyleNo = rvsLineBreak;
    it.ParaNo = paraNo;
    it.NewParagraph = false;
    return it;
}

TRVItem TRVItem::MakePageBreak(int paraNo)
{
    TRVItem it;
    it.StyleNo = rvsPageBreak;
    it.ParaNo = paraNo;
    it.NewParagraph = true;
    return it;
}

TRVItem TRVItem::MakeTable(std::unique_ptr<TRVTable> table, int paraNo)
{
    TRVItem it;
    it.StyleNo = rvsTable;
    it.ParaNo = paraNo;
    it.NewParagraph = true;
    // A null table is replaced by an empty 0 x 0 table, which keeps Table non-null for every table
    // item.
    it.Table = table ? std::move(table) : std::make_unique<TRVTable>(0, 0);
    return it;
}

} // namespace platform
