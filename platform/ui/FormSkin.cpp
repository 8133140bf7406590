#include "platform/ui/FormSkin.h"

#include "platform/system/SystemMetrics.h"
#include "platform/ui/Form.h"

#include <QPointer>

namespace platform {

namespace {

// The rule outlives neither the skin nor the window: it holds the skin
// weakly, and the window holds the rule.
std::function<QSize(QSize)> RuleOf(TTeForm *skin)
{
    return [weak = QPointer<TTeForm>(skin)](QSize wanted) {
        return weak ? weak->Constrain(wanted) : wanted;
    };
}

} // namespace

TTeForm::TTeForm(TForm *form) : QObject(form), form_(form)
{
    form_->SetSizeConstraint(RuleOf(this));
    new TSkinCloseFilter(form_, this, OnClose);
}

TTeForm::~TTeForm() = default;

void TTeForm::SetMinSize(int width, int height)
{
    minSize_ = QSize(std::max(0, width), std::max(0, height));
    form_->setMinimumSize(minSize_);
    form_->SetSizeConstraint(RuleOf(this));
}

QSize TTeForm::Constrain(QSize wanted) const
{
    const QSize area = WorkArea(form_).size();
    int w = std::min(wanted.width(), area.width());
    int h = std::min(wanted.height(), area.height());
    w = std::max(w, minSize_.width());
    h = std::max(h, minSize_.height());
    return QSize(w, h);
}

void TTeForm::SetBorderIcons(unsigned icons)
{
    Qt::WindowFlags flags = form_->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowSystemMenuHint, icons & biSystemMenu);
    flags.setFlag(Qt::WindowMinimizeButtonHint, icons & biMinimize);
    flags.setFlag(Qt::WindowMaximizeButtonHint, icons & biMaximize);
    flags.setFlag(Qt::WindowCloseButtonHint, (icons & biClose) || (icons & biSystemMenu));
    form_->setWindowFlags(flags);
}

void TTeForm::SetStayOnTop(bool on)
{
    form_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

} // namespace platform
