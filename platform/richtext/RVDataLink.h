#pragma once
// What a data-aware view needs of the data set it shows a field of: whether
// it is open, the bytes of a field in the current record, and word when it
// opens or closes. RVQueryLink.h adapts a TADOQuery; tests use a fake.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

class TRVDataLink {
public:
    virtual ~TRVDataLink() = default;

    virtual bool Active() const = 0;
    // The field's bytes in the current record; nullopt when there is no
    // record, no such field, or it cannot be read. Never throws.
    virtual std::optional<QByteArray> FieldBytes(const QString &field) const = 0;

    // Set by the view; called after the data set has opened (true) or closed (false).
    std::function<void(bool active)> OnActiveChanged;

protected:
    void NotifyActive(bool active)
    {
        if (OnActiveChanged)
            OnActiveChanged(active);
    }
};

} // namespace platform
