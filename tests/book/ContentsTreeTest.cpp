// The contents tree from the table `data`: the rows' order and parents give
// the nodes, their captions and their absolute indexes; a bad parent stops the
// building with the platform's error.

#include "book/ContentsTree.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/EConvertError.h"
#include "platform/system/EInvalidIndex.h"
#include "platform/ui/TreeView.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using book::BuildContentsTree;

namespace {

// Writes `book` without checking it and opens a query on it.
class TreeFixture {
public:
    // Validation is off so that the bad parents set by the tests reach the table. dir_ is declared
    // before connection_, so the directory outlives the connection that uses its file.
    explicit TreeFixture(const makebook::Book &book)
    {
        makebook::WriteOptions options;
        options.validate = false;
        const makebook::WrittenBook written = makebook::WriteBook(book, dir_.path(), options);
        connection_.SetConnectionString(written.ConnectionString());
        query.SetConnection(&connection_);
    }
    platform::TADOQuery query;

private:
    QTemporaryDir dir_;
    platform::TADOConnection connection_;
};

// The rows are chapter A, its sections A1 and A2, then chapter B. The leftover top node checks
// that the build clears the tree first, since Count is 4 and not 5. Absolute indexes follow the
// rows depth first, 0 to 3, so section A2 is item 2 and chapter B is item 3.
TEST(ContentsTree, FourRowExample)
{
    makebook::Book book;
    const int a = book.AddSection(QStringLiteral("chapter A"));
    book.AddSection(QStringLiteral("section A1"), a);
    book.AddSection(QStringLiteral("section A2"), a);
    book.AddSection(QStringLiteral("chapter B"));
    TreeFixture f(book);
    platform::TTreeView tree;
    tree.AddTop(QStringLiteral("left over"));
    BuildContentsTree(tree, f.query);

    ASSERT_EQ(tree.Count(), 4);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.Item(0)->Text(), QStringLiteral("chapter A"));
    EXPECT_EQ(tree.Item(0)->Count(), 2);
    EXPECT_EQ(tree.Item(2)->Text(), QStringLiteral("section A2"));
    EXPECT_EQ(tree.Item(2)->Parent(), tree.Item(0));
    EXPECT_EQ(tree.Item(3)->Text(), QStringLiteral("chapter B"));
    EXPECT_EQ(tree.Item(3)->Parent(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tree.Item(i)->AbsoluteIndex(), i);
    EXPECT_EQ(tree.Selected(), nullptr); // nothing selected, nothing loaded
    // After the build, the query is still open.
    EXPECT_TRUE(f.query.Active());
}

// Only the third row's parent changes. Out-of-range or not-yet-built indexes are expected to raise
// EInvalidIndex, and a NULL is expected to raise EConvertError. In every case the two rows before
// it must already be in the tree.
TEST(ContentsTree, ABadParentStopsTheBuilding)
{
    enum class Error { InvalidIndex, Convert };
    struct Case {
        const char *what;
        std::optional<int> parent; // of the third row
        Error error;
    };
    const Case cases[] = {
        {"a parent listed after its child", 2, Error::InvalidIndex},
        {"a parent past every row", 7, Error::InvalidIndex},
        {"a parent below -1", -2, Error::InvalidIndex},
        {"a NULL parent", std::nullopt, Error::Convert},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makebook::Book book;
        const int a = book.AddSection(QStringLiteral("chapter A"));
        book.AddSection(QStringLiteral("section A1"), a);
        book.AddSection(QStringLiteral("bad"), a);
        book.AddSection(QStringLiteral("chapter B"));
        // sections[2] is the row "bad". Setting its parent after AddSection puts values into the
        // table that AddSection itself was not given.
        book.sections[2].parent = c.parent;
        TreeFixture f(book);
        platform::TTreeView tree;
        if (c.error == Error::InvalidIndex)
            EXPECT_THROW(BuildContentsTree(tree, f.query), platform::EInvalidIndex);
        else
            EXPECT_THROW(BuildContentsTree(tree, f.query), platform::EConvertError);
        EXPECT_EQ(tree.Count(), 2); // the rows before it stand
    }
}

} // namespace
