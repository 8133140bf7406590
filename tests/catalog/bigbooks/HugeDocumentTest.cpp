// A stored document far beyond what the text view lays out (52 MB of RTF,
// about 3.5 million paragraphs) as the first section's: the catalogue starts,
// shows a message in place of the text, and the other sections as usual.

#include "../spine/CatalogFixture.h"

#include "catalog/UnitUser.h"

#include <QTextDocument>

namespace spine {
namespace {

QByteArray HugeRtf(qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs20\n";
    rtf.reserve(bytes + 64);
    for (int i = 0; rtf.size() < bytes; ++i)
        rtf += "\\'d1" + QByteArray::number(i) + "\\par\n";
    return rtf + "}";
}

class HugeDocument : public CatalogTest {};

TEST_F(HugeDocument, StartsAndShowsAMessageInPlaceOfTheText)
{
    makebook::Book book = SampleCatalog();
    ASSERT_EQ(book.docs.first().id, 1);
    book.docs.first().bytes = HugeRtf(qsizetype(52) << 20);
    WriteCatalog(book, dir_.path(), false);
    bool looped = false;
    Start(dir_.path(), [&] {
        looped = true;
        platform::TDBRichView &view = *vitrane::FormUser->DBRichViewText;
        EXPECT_TRUE(view.TooLarge());
        EXPECT_EQ(view.document()->toPlainText(), platform::TRVBudget::Message());
        Select(kTrucks);
        EXPECT_FALSE(view.TooLarge());
        EXPECT_TRUE(view.document()->toPlainText().contains(QStringLiteral("Грузовики.")));
        Select(kCars);
        EXPECT_TRUE(view.TooLarge());
    });
    EXPECT_TRUE(looped);
    EXPECT_TRUE(boxes_->Calls().empty());
}

} // namespace
} // namespace spine
