#pragma once
// The skinned one-line edit field (TTeEdit). Its keys reach OnKeyDown and
// OnKeyUp (Control.h) before the field handles them.

#include "platform/ui/Control.h"

#include <QLineEdit>

namespace platform {

class TTeEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TTeEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }

protected:
    bool ClickFromMouse() const override { return false; }
};

} // namespace platform
