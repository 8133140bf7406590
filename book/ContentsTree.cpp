/*
 * Rebuilds the contents tree from the rows of table `data`, read in absindex order so that each
 * row's parent node already exists when the row is added.
 */
#include "book/ContentsTree.h"

#include "book/BookSql.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/EConvertError.h"
#include "platform/ui/TreeView.h"

namespace book {

void BuildContentsTree(platform::TTreeView &tree, platform::TADOQuery &query)
{
    tree.Clear();
    query.Reopen(ContentsTreeSql());
    query.First();
    platform::TField &parentField = query.FieldByName(QStringLiteral("parent"));
    platform::TField &captionField = query.FieldByName(QStringLiteral("caption"));
    const int count = query.RecordCount();
    // Walks exactly RecordCount rows and moves on with Next at the end of each one. A parent of -1
    // starts a top-level node, and any other value indexes the nodes already built.
    for (int i = 0; i < count; ++i) {
        // A NULL would otherwise read as 0 and hang the row under the first node.
        if (parentField.IsNull())
            throw platform::EConvertError("'' is not a valid integer value");
        const int parent = parentField.AsInteger();
        const QString caption = captionField.AsString();
        if (parent == -1)
            tree.AddTop(caption);
        else
            tree.AddChild(tree.Item(parent), caption);
        query.Next();
    }
}

} // namespace book
