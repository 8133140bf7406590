/*
 * Keeps Min, Max and Position itself and maps them onto the QProgressBar's range. Every setter
 * ends in Update, which repaints only when a new position moves the drawn edge.
 */
#include "platform/ui/ProgressBar.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

TTeProgressBar::TTeProgressBar(QWidget *parent) : QProgressBar(parent), TControl(this)
{
    setTextVisible(false);
    Update(false);
}

// Raising Min above Max drags Max up with it: Max 100 followed by SetMin(150) gives 150..150.
void TTeProgressBar::SetMin(int min)
{
    min_ = min;
    if (max_ < min_)
        max_ = min_;
    Update(false);
}

void TTeProgressBar::SetMax(int max)
{
    max_ = max;
    if (min_ > max_)
        min_ = max_;
    Update(false);
}

void TTeProgressBar::SetPosition(int position)
{
    position_ = position;
    Update(true);
}

int TTeProgressBar::DrawnLength() const
{
    if (max_ <= min_)
        return 0;
    const long long span = static_cast<long long>(max_) - min_;
    const long long done = static_cast<long long>(position_) - min_;
    // For 0..100 at 37 in a content area 200 pixels wide, 37*200/100 = 74.
    return static_cast<int>(done * contentsRect().width() / span);
}

void TTeProgressBar::Update(bool positionSet)
{
    position_ = std::clamp(position_, min_, max_);
    // Qt shows a busy animation for an empty range; an empty bar it is.
    if (max_ > min_) {
        // Qt's range is capped at a million steps. For 0..5000000 at 2500000 the bar gets
        // 0..1000000 and value 500000, and long long keeps the product from overflowing.
        setRange(0, max_ - min_ > 1000000 ? 1000000 : max_ - min_);
        const long long span = static_cast<long long>(max_) - min_;
        setValue(static_cast<int>((static_cast<long long>(position_) - min_) * maximum() / span));
    } else {
        setRange(0, 1);
        setValue(0);
    }
    const int drawn = DrawnLength();
    if (drawn == drawn_)
        return;
    drawn_ = drawn;
    if (!positionSet)
        return;
    repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
