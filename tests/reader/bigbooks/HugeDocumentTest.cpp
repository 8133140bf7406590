// A section document beyond what the text view lays out: the reader shows a
// message in place of its text, and the next section as usual.

#include "../spine/ReaderFixture.h"

#include "platform/richtext/RVNative.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include <QTextDocument>

using namespace folistra;

namespace spine {
namespace {

class HugeDocument : public ReaderTest {};

TEST_F(HugeDocument, ShowsAMessageInPlaceOfTheText)
{
    makebook::Book book = SmallBook();
    // More paragraphs than the view lays out, in the stored (native) form.
    platform::TRVDocument huge;
    const platform::TRVBudget budget;
    for (int i = 0; i <= budget.MaxParagraphs; ++i)
        huge.AddTextNL(QStringLiteral("Строка %1").arg(i), 0, 0);
    book.docs.first().bytes = platform::TRVNative::Save(huge, platform::TRVStyle());
    book.docs.first().native = true;
    WriteBook(book);
    ASSERT_TRUE(RunStartup([&] {
        FormWelcome->Go(nullptr);
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), 0);
        EXPECT_TRUE(view.TooLarge());
        EXPECT_EQ(view.document()->toPlainText(), platform::TRVBudget::Message());
        FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(1));
        EXPECT_FALSE(view.TooLarge());
        EXPECT_TRUE(view.document()->toPlainText().contains(QStringLiteral("Text 1")));
    }));
    EXPECT_TRUE(boxes_.Calls().empty());
}

} // namespace
} // namespace spine
