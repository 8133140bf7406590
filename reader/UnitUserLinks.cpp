// The main window's text links (the link-tag pattern and the dispatch of a
// click) and the text size.

#include "reader/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/EConvertError.h"
#include "platform/system/Shell.h"
#include "platform/system/SysUtils.h"
#include "platform/ui/MenuItem.h"
#include "reader/LinkTarget.h"
#include "reader/ReaderSql.h"
#include "reader/UnitViewImage.h"

namespace folistra {

using namespace platform;

QString TFormUser::DBRichViewText1ReadHyperlink(const QString &target)
{
    return target;
}

QString TFormUser::DBRichViewText1URLNeeded(int jumpId)
{
    return DBRichViewText->GetJumpTag(jumpId);
}

void TFormUser::DBRichViewText1Jump(QObject *, int jumpId)
{
    const QString tag = DBRichViewText->GetJumpTag(jumpId);
    const TLinkTarget target = ClassifyLinkTarget(tag);
    switch (target.kind) {
    case TLinkTarget::Kind::None:
        return;
    case TLinkTarget::Kind::Section: {
        // The id comes from the document: only a number goes into the SQL.
        const std::optional<int> docId = ParseDocumentId(target.id);
        if (!docId)
            throw EConvertError(BadSectionLinkMessage(tag).toStdString());
        // A query of its own, so that the section query keeps the row of the
        // section shown (bookmarks read it) whatever the lookup finds.
        TADOQuery lookup;
        lookup.setObjectName(QStringLiteral("ADOQueryLink"));
        lookup.SetConnection(ADOQueryTree->Connection());
        lookup.Reopen(SectionOfDocumentSql(*docId));
        const int index =
            lookup.RecordCount() > 0 ? lookup.FieldByName(QStringLiteral("absindex")).AsInteger() : 0;
        lookup.Close();
        TeTreeViewUser->SetSelected(TeTreeViewUser->Item(index));
        return;
    }
    case TLinkTarget::Kind::Picture:
        ImageViewId = StrToInt(target.id);
        if (FormViewImage)
            FormViewImage->ShowModal();
        return;
    case TLinkTarget::Kind::Shell:
        // What the shell makes of it is not asked.
        ShellExecute(QStringLiteral("open"), tag, QString(), QString(), SW_SHOW);
        return;
    }
}

void TFormUser::CustomItemTextFontSize(QObject *sender)
{
    auto *clicked = qobject_cast<TTeItem *>(sender);
    if (!clicked)
        return;
    switch (clicked->Tag()) {
    case 1: FontSizeDelta = 2; break;
    case 2: FontSizeDelta = 0; break;
    case 3: FontSizeDelta = -2; break;
    default: return;
    }
    for (TTeItem *item : {CustomItemTextLarge, CustomItemTextMedium, CustomItemTextSmall})
        item->SetChecked(item == clicked);
    if (TTreeNode *selected = TeTreeViewUser->Selected())
        TreeViewUserChange(sender, selected);
}

} // namespace folistra
