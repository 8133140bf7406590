#pragma once
// The SQL text of a query as a list of lines (the SQL string list of the old
// query component). Changing it tells the owner, which closes an open query
// first, as the old component did.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class TSqlLines {
public:
    void Clear();
    void Add(const QString &line);
    // The lines joined with line breaks.
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    // Replaces every line; the text is split at line breaks.
    void SetText(const QString &text);
    int Count() const { return int(lines_.size()); }
    const QString &operator[](int i) const { return lines_.at(i); }

    // Called before every change.
    void SetOnChanging(std::function<void()> handler) { onChanging_ = std::move(handler); }

private:
    void Changing()
    {
        if (onChanging_)
            onChanging_();
    }

    QStringList lines_;
    std::function<void()> onChanging_;
};

} // namespace platform
