#pragma once
// The docking layout of the old run time. A control aligned to a side of
// its parent (alTop, alBottom, alLeft, alRight) keeps its own height (top,
// bottom) or width (left, right) and takes the whole length of that side
// of the room left; an alClient control takes the rest. Controls are placed
// in this order: all alTop, then alBottom, alLeft, alRight, alClient; within
// one kind in the order they became children of the parent (the first alTop
// is topmost, the first alBottom lowest, the first alLeft leftmost, the first
// alRight rightmost). Hidden controls take no room; alNone ones are left
// where they are.
//
// Layout is synchronous: setting an aligned control's width, hiding it or
// resizing its parent places the siblings again before the call returns,
// also while the window is hidden, and each control whose size changed
// lays out its own children and runs its OnResize.
//
// TControl-based controls do all this themselves; foreign widgets (e.g. a
// rich-text view) join through DockControl(). Nothing here throws but
// std::bad_alloc.

#include "platform/ui/Events.h"

class QWidget;

namespace platform {

// Sets the alignment of any widget and places its parent's children again.
void DockControl(QWidget *widget, TAlign align);
TAlign ControlAlign(const QWidget *widget);

// Places the aligned children of a container inside its contents rectangle.
void Realign(QWidget *container);

// After code changed a widget's geometry: places the siblings again when it
// is aligned, then lets it react to its own new size.
void BoundsChanged(QWidget *widget);

// Lets a widget react to its size: a TControl runs SizeChanged(); another
// widget places its aligned children again.
void AfterResize(QWidget *widget);

} // namespace platform
