#include "platform/richtext/RVQueryLink.h"

#include "platform/data/TADOQuery.h"

namespace platform {

TRVQueryLink::TRVQueryLink(TADOQuery *query) : query_(query)
{
    if (!query)
        return;
    opened_ = QObject::connect(query, &TADOQuery::opened, [this] { NotifyActive(true); });
    closed_ = QObject::connect(query, &TADOQuery::closed, [this] { NotifyActive(false); });
}

TRVQueryLink::~TRVQueryLink()
{
    QObject::disconnect(opened_);
    QObject::disconnect(closed_);
}

bool TRVQueryLink::Active() const
{
    return query_ && query_->Active();
}

std::optional<QByteArray> TRVQueryLink::FieldBytes(const QString &field) const
{
    if (!Active())
        return std::nullopt;
    try {
        TField *f = query_->FindField(field);
        if (!f || query_->RecordCount() == 0)
            return std::nullopt;
        return f->AsBytes();
    } catch (const std::exception &) {
        // Called from the query's signals: an error must not cross them. The
        // view then shows nothing, as for a record without the field.
        return std::nullopt;
    }
}

} // namespace platform
