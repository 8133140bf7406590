#include "reader/SectionRoad.h"

#include "platform/data/TADOQuery.h"
#include "platform/data/TField.h"
#include "platform/ui/TreeView.h"
#include "reader/ReaderSql.h"

#include <QString>

namespace folistra {

using namespace platform;

namespace {

// The absindex of the first section from `from` on that links a document or a
// picture, or -1.
int NextSectionWithContent(TADOConnection *connection, int from)
{
    TADOQuery probe;
    probe.SetConnection(connection);
    probe.Reopen(NextSectionWithContentSql(from));
    const TField &next = probe.FieldByName(QStringLiteral("next"));
    return next.IsNull() ? -1 : next.AsInteger();
}

} // namespace

void OpenSectionQueries(const TSectionQueries &q, const TTreeNode &node)
{
    q.tree.Reopen(book::SectionRowSql(node.AbsoluteIndex()));
    const int sectionId = q.tree.FieldByName(QStringLiteral("id")).AsInteger();
    q.text.Reopen(book::SectionDocumentsSql(sectionId));
    q.image.Reopen(SectionPicturesSql(sectionId));
}

TTreeNode *WalkEmptySections(TTreeView &tree, TTreeNode &start, const TSectionQueries &q,
                             std::vector<TTreeNode *> &passed)
{
    passed.clear();
    TTreeNode *node = &start;
    for (;;) {
        OpenSectionQueries(q, *node);
        if (q.text.RecordCount() > 0 || q.image.RecordCount() > 0 || node->IsLast())
            return node;
        // Every section before the next one that links a document or a
        // picture is empty too: pass the whole run at once. The section's
        // own queries above still decide where the walk stops.
        const int last = tree.Count() - 1;
        const int here = node->AbsoluteIndex();
        int next = NextSectionWithContent(q.tree.Connection(), here + 1);
        if (next < 0 || next > last)
            next = last;
        for (int i = here; i < next; ++i)
            passed.push_back(tree.Item(i));
        node = tree.Item(next);
    }
}

void ExpandPassedSections(TTreeView &tree, const std::vector<TTreeNode *> &passed)
{
    std::vector<TTreeNode *> opened;
    for (TTreeNode *node : passed)
        if (node->Count() > 0 && !node->Expanded())
            opened.push_back(node);
    tree.ExpandNodes(opened);
}

} // namespace folistra
