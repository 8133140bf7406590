/*
 * Each edit first calls the changing handler, so the owner can react while the old lines are still
 * in place.
 */
#include "platform/data/TSqlLines.h"

#include <QRegularExpression>

namespace platform {

void TSqlLines::Clear()
{
    Changing();
    lines_.clear();
}

void TSqlLines::Add(const QString &line)
{
    Changing();
    lines_.append(line);
}

void TSqlLines::SetText(const QString &text)
{
    Changing();
    lines_.clear();
    // Empty text leaves no lines, not one empty line; "\r\n" is tried first, so a CRLF break gives
    // one split, not two.
    if (!text.isEmpty())
        lines_ = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

} // namespace platform
