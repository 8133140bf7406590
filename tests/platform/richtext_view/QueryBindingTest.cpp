// The data-aware view bound to a real query on a book database.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"
#include "tools/makebook/Book.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a one-paragraph document in the native format with a default style sheet, so that one
// stored record holds native bytes rather than RTF or plain text.
QByteArray NativeDocument(const QString &text)
{
    TRVDocument doc;
    doc.AddTextNL(text, 0, 0);
    return TRVNative::Save(doc, TRVStyle());
}

TEST(QueryBinding, FollowsTheQueryThroughOpenAndClose)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Four sections are written. The first three carry the same kind of text stored as RTF, native
    // bytes and plain text, and the fourth has no document, so the loop covers each stored form
    // and the empty case.
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.AddDocument(1, "{\\rtf1\\ansi from rtf\\par}", book.AddSection("rtf"));
    book.AddDocument(2, NativeDocument("from native"), book.AddSection("native"));
    book.AddDocument(3, "from plain text", book.AddSection("plain"));
    book.AddSection("no document");
    const makebook::WrittenBook out = makebook::WriteBook(book, dir.path());

    TADOConnection db;
    db.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + out.database
                           + ";Mode=Read|Share Deny Read|Share Deny Write;Jet OLEDB:Database Password="
                           + out.password);
    db.Open();
    TADOQuery query;
    query.SetConnection(&db);
    TDBRichView view;
    // The view is bound to the query before the query ever opens, so the view must follow each
    // later Open and Close by itself.
    view.SetQuery(&query);
    view.SetDataField("doc");

    const QString expected[] = {"from rtf", "from native", "from plain text", ""};
    for (int id = 1; id <= 4; ++id) {
        // Closing the query must empty the view before the next section is chosen.
        query.Close();
        EXPECT_EQ(view.ItemCount(), 0);
        query.SQL().Clear();
        // The id picks one section, and the join yields the document row of that section; for id 4
        // the view is expected to show empty text.
        query.SQL().Add(QString("select * from conn,doc where conn.id_data=%1 and conn.id_doc=doc.id;").arg(id));
        query.Open();
        EXPECT_EQ(view.Document().PlainText(), expected[id - 1]) << id;
    }
    query.Close();
    EXPECT_EQ(view.ItemCount(), 0);
}

} // namespace
