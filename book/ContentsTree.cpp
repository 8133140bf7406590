#include "book/ContentsTree.h"

#include "platform/data/TADOQuery.h"
#include "platform/ui/EConvertError.h"
#include "platform/ui/TreeView.h"

namespace book {

void BuildContentsTree(platform::TTreeView &tree, platform::TADOQuery &query)
{
    query.Close();
    query.SQL().Clear();
    tree.Clear();
    query.SQL().Add(QStringLiteral("select parent,caption from data order by absindex"));
    query.Open();
    query.First();
    platform::TField &parentField = query.FieldByName(QStringLiteral("parent"));
    platform::TField &captionField = query.FieldByName(QStringLiteral("caption"));
    const int count = query.RecordCount();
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
