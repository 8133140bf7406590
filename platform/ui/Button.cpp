#include "platform/ui/Button.h"

#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"

#include <QPixmap>

namespace platform {

TTeButton::TTeButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunGuarded([this] { Click(); }); });
}

void TTeButton::SetGlyph(const QImage &glyph)
{
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
}

void TTeButton::Click()
{
    if (modalResult_ != 0)
        if (auto *form = qobject_cast<TForm *>(window()))
            form->SetModalResult(modalResult_);
    if (OnClick)
        OnClick(this);
}

} // namespace platform
