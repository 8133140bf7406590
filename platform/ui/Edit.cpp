/*
 * Constructs the line edit, binding its TControl part to itself.
 */
#include "platform/ui/Edit.h"

namespace platform {

TTeEdit::TTeEdit(QWidget *parent) : QLineEdit(parent), TControl(this) {}

} // namespace platform
