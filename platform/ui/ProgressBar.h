#pragma once
// The skinned progress bar (TTeProgressBar): Min, Max, Position (kept within
// Min..Max). When a new Position changes the bar's drawn length, the bar is
// repainted at once and every pending event of the program is processed, so
// windows repaint and take input during a long loop; positions that change
// nothing on screen cost nothing.

#include "platform/ui/Control.h"

#include <QProgressBar>

namespace platform {

class TTeProgressBar : public QProgressBar, public TControl {
    Q_OBJECT
public:
    explicit TTeProgressBar(QWidget *parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetPosition(int position);

    // The drawn length in pixels for the current values.
    int DrawnLength() const;

protected:
    bool ClickFromMouse() const override { return false; }

private:
    void Update(bool positionSet);

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int drawn_ = 0;
};

} // namespace platform
