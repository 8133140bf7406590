#include "reader/SectionRoad.h"

#include "platform/data/TADOQuery.h"
#include "platform/data/TField.h"
#include "platform/ui/TreeView.h"

#include <QString>

namespace folistra {

using namespace platform;

namespace {

void Reopen(TADOQuery &query, const QString &sql)
{
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(sql);
    query.Open();
}

// The absindex of the first section from `from` on that links a document or a
// picture, or -1.
int NextSectionWithContent(TADOConnection *connection, int from)
{
    // IN lists are gathered once per statement, so the scan stays linear
    // whatever indexes the book has.
    TADOQuery probe;
    probe.SetConnection(connection);
    Reopen(probe, QStringLiteral("select min(absindex) as next from data where absindex>=%1 and id in "
                                 "(select conn.id_data from conn where conn.id_doc in (select id from doc) "
                                 "or conn.id_img in (select id from img));")
                      .arg(from));
    const TField &next = probe.FieldByName(QStringLiteral("next"));
    return next.IsNull() ? -1 : next.AsInteger();
}

} // namespace

void OpenSectionQueries(const TSectionQueries &q, const TTreeNode &node)
{
    Reopen(q.tree, QStringLiteral("select id,caption,parent from data where absindex=%1;")
                       .arg(node.AbsoluteIndex()));
    const int sectionId = q.tree.FieldByName(QStringLiteral("id")).AsInteger();
    Reopen(q.text, QStringLiteral("select * from conn,doc where conn.id_data=%1 and conn.id_doc=doc.id;")
                       .arg(sectionId));
    Reopen(q.image, QStringLiteral("select * from conn,img where conn.id_img=img.id and "
                                   "conn.id_data=%1 ORDER BY img.absindex;")
                        .arg(sectionId));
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
