#pragma once
// Binds a data-aware view to a TADOQuery: follows its opened/closed signals
// and reads the current record's field bytes. The query is not owned; when it
// is destroyed the link reads as closed.

#include "platform/richtext/RVDataLink.h"

#include <QMetaObject>
#include <QPointer>

namespace platform {

class TADOQuery;

class TRVQueryLink : public TRVDataLink {
public:
    explicit TRVQueryLink(TADOQuery *query);
    ~TRVQueryLink() override;
    TRVQueryLink(const TRVQueryLink &) = delete;
    TRVQueryLink &operator=(const TRVQueryLink &) = delete;

    bool Active() const override;
    std::optional<QByteArray> FieldBytes(const QString &field) const override;

private:
    QPointer<TADOQuery> query_;
    QMetaObject::Connection opened_;
    QMetaObject::Connection closed_;
};

} // namespace platform
