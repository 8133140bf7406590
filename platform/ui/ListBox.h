#pragma once
// The skinned list box (TTeListBox): lines of text, each carrying an
// integer. ItemIndex is the selected line (-1: none). OnClick runs
// (guarded) at every click on a line, also on the selected one, and when the
// keys move the selection; setting ItemIndex from code runs nothing.
// OnDblClick runs at a double click on a line.

#include "platform/ui/Control.h"

#include <QListWidget>

namespace platform {

class TTeListBox : public QListWidget, public TControl {
    Q_OBJECT
public:
    explicit TTeListBox(QWidget *parent = nullptr);

    // Appends a line; returns its index.
    int AddItem(const QString &text, int data = 0);
    int Count() const { return count(); }
    // Both throw EInvalidIndex outside 0..Count()-1.
    QString ItemText(int index) const;
    int ItemData(int index) const;
    void Delete(int index);
    void Clear();

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);

    // Height of every line in pixels (0: the style's own).
    void SetItemHeight(int pixels);

protected:
    bool ClickFromMouse() const override { return false; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidgetItem *At(int index) const;
};

} // namespace platform
