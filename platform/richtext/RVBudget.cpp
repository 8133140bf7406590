/*
 * Checks a document against the budget's limits and supplies the message shown when it is over
 * them.
 */
#include "platform/richtext/RVBudget.h"

namespace platform {

bool TRVBudget::Fits(const TRVDocument &doc) const
{
    qint64 paragraphs = 0, characters = 0, items = 0;
    return doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        const TRVItem &it = d.Item(i);
        if (it.NewParagraph)
            ++paragraphs;
        characters += it.Text.size();
        // The && stops at the first exceeded limit and items counts only while the others hold.
        // The false result ends the walk, so the 100,001st paragraph (with the default limit)
        // stops it at once.
        return paragraphs <= MaxParagraphs && characters <= MaxCharacters && ++items <= MaxItems;
    }));
}

QString TRVBudget::Message()
{
    return QStringLiteral("Документ этого раздела слишком велик, чтобы его показать.");
}

} // namespace platform
