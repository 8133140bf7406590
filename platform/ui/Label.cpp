/*
 * Keeps a plain-text label sized to its caption whenever AutoSize is on. The caption, the font and
 * the AutoSize switch each end in Fit(), which re-applies the current bounds. The size itself
 * comes from AdjustedSize, which measures the caption with TextExtent and keeps whichever side the
 * control's alignment fixes.
 */
#include "platform/ui/Label.h"

#include <QFontMetrics>

namespace platform {

TLabel::TLabel(QWidget *parent) : QLabel(parent), TControl(this)
{
    // Plain text with no margin or indent, so what is shown matches what TextExtent measures.
    // Fit() here sizes the empty caption to zero width and one line high.
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    Fit();
}

void TLabel::SetCaption(const QString &caption)
{
    // Caption() returns the text as given; only the shown copy has "\r\n" turned into "\n".
    caption_ = caption;
    QString shown = caption;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setText(shown);
    Fit();
}

void TLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    Fit();
}

QSize TLabel::TextExtent() const
{
    const QFontMetrics metrics(font());
    QString shown = caption_;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A trailing break adds an empty line: "ab\r\ncd\n" splits into three lines, so the height is
    // three line heights.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, metrics.height() * static_cast<int>(lines.size()));
}

QSize TLabel::AdjustedSize(QSize proposed) const
{
    if (!autoSize_)
        return proposed;
    const QSize extent = TextExtent();
    // An aligned label keeps the length its side gives it.
    switch (Align()) {
    case alTop:
    case alBottom: return QSize(proposed.width(), extent.height());
    case alLeft:
    case alRight: return QSize(extent.width(), proposed.height());
    case alClient: return proposed;
    default: return extent;
    }
}

void TLabel::FontChanged()
{
    Fit();
}

void TLabel::Fit()
{
    // SetBounds gets the current bounds unchanged; any resizing is left to AdjustedSize.
    if (autoSize_)
        SetBounds(Left(), Top(), Width(), Height());
}

} // namespace platform
