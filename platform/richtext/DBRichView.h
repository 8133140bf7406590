#pragma once
// The data-aware viewer (roles TDBRichView and the skinned TteDBRichView):
// shows one field of its data set's current record and follows the data set.
//
// - When the data set opens (or when the view is bound to an open one), the
//   field's bytes are loaded: as a native stream if they begin with its
//   header, else as RTF when they begin "{\rtf", else as plain text (UTF-8, or
//   code page 1251 when they are not valid UTF-8); then the view formats.
// - When the data set closes, the view empties.
// - Without a field name the view does nothing by itself: its owner fills it.
// Everything else is TRichView's. Nothing throws but std::bad_alloc.

#include "platform/richtext/RVDataLink.h"
#include "platform/richtext/RichView.h"

#include <memory>

namespace platform {

class TADOQuery;

class TDBRichView : public TRichView {
    Q_OBJECT
public:
    explicit TDBRichView(QWidget *parent = nullptr);
    ~TDBRichView() override;

    // Binds the view to a query (not owned; nullptr unbinds).
    void SetQuery(TADOQuery *query);
    // Binds the view to any data set; the view owns the link.
    void SetDataLink(std::unique_ptr<TRVDataLink> link);

    QString DataField() const { return field_; }
    void SetDataField(const QString &field);

    // Replaces the document by these bytes, detected as described above, and
    // formats. Returns false when a native or RTF reading met damage (what
    // could be read is shown).
    bool LoadFieldBytes(const QByteArray &bytes);

private:
    void Refresh(bool active);

    std::unique_ptr<TRVDataLink> link_;
    QString field_;
};

// The skinned data-aware viewer of the programs: the same behaviour.
class TteDBRichView : public TDBRichView {
    Q_OBJECT
public:
    using TDBRichView::TDBRichView;
};

} // namespace platform
