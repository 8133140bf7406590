/*
 * Shows one field of a data set's current record and keeps it in step with that data set.
 * SetQuery, SetDataLink and SetDataField each refresh at once, so the view matches the link's
 * present state. Later changes arrive through the link's OnActiveChanged callback. That callback
 * captures this, so it is cleared before a link is replaced and before the view goes away.
 * LoadFieldBytes chooses a reader by sniffing the bytes, and only plain text is held to the size
 * budget here.
 */
#include "platform/richtext/DBRichView.h"

#include "platform/richtext/RVNative.h"
#include "platform/richtext/RVQueryLink.h"
#include "platform/richtext/RtfReader.h"
#include "platform/system/MemoryStream.h"

#include <QScrollBar>
#include <QStringDecoder>

namespace platform {

namespace {

// Strict UTF-8 comes first. On any decoding error the bytes are read as code page 1251 when Qt
// supports it, else as Latin-1, which maps every byte and cannot fail.
QString PlainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    if (cp1251.isValid())
        return cp1251.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

TDBRichView::TDBRichView(QWidget *parent) : TRichView(parent) {}

TDBRichView::~TDBRichView()
{
    // The link member is destroyed after this body, so a notification raised while it goes away
    // could otherwise call Refresh on a view being torn down.
    if (link_)
        link_->OnActiveChanged = nullptr;
}

void TDBRichView::SetQuery(TADOQuery *query)
{
    SetDataLink(query ? std::make_unique<TRVQueryLink>(query) : nullptr);
}

void TDBRichView::SetDataLink(std::unique_ptr<TRVDataLink> link)
{
    // The outgoing link is detached first, so it can no longer call into this view once it is
    // released.
    if (link_)
        link_->OnActiveChanged = nullptr;
    link_ = std::move(link);
    if (link_)
        link_->OnActiveChanged = [this](bool active) { Refresh(active); };
    // Binding to an open data set loads the field at once. A closed link empties the view, and a
    // null link leaves the view as it is (see Refresh).
    Refresh(link_ && link_->Active());
}

void TDBRichView::SetDataField(const QString &field)
{
    field_ = field;
    Refresh(link_ && link_->Active());
}

void TDBRichView::Refresh(bool active)
{
    // With no field or no link, the document stays as the owner filled it.
    if (field_.isEmpty() || !link_)
        return;
    if (!active) {
        Clear();
        Format();
        return;
    }
    // A missing record, field or unreadable value is loaded as empty bytes.
    LoadFieldBytes(link_->FieldBytes(field_).value_or(QByteArray()));
}

bool TDBRichView::LoadFieldBytes(const QByteArray &bytes)
{
    // Clearing first makes every branch a replacement: the RTF reader appends to whatever document
    // is there.
    Clear();
    bool ok = true;
    if (TRVNative::LooksNative(bytes)) {
        TMemoryStream s(bytes);
        ok = LoadRVFFromStream(s);
        // The native stream carries its own style tables, and these are taken into the view's
        // sheet.
        ApplyLoadedStyles();
    } else if (TRtfReader::LooksRtf(bytes)) {
        TMemoryStream s(bytes);
        ok = LoadRTFFromStream(s);
    } else if (bytes.size() > Budget.MaxBytes) {
        ShowTooLarge();
    } else if (!bytes.isEmpty()) {
        AddNL(PlainText(bytes), 0, 0);
        // The decoded paragraphs are counted against the budget as well. Text under the byte limit
        // can still hold too many characters or paragraphs.
        if (!Budget.Fits(Document()))
            ShowTooLarge();
    }
    // Each newly loaded field starts at its top.
    ScrollTo(0);
    Format();
    // A new document starts at its left edge too, whatever the last one was
    // scrolled to (a narrow or collapsed view may have scrolled it sideways).
    horizontalScrollBar()->setValue(0);
    return ok;
}

} // namespace platform
