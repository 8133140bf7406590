#include "reader/UnitAbout.h"

#include "platform/ui/DockLayout.h"

namespace folistra {

TFormAbout *FormAbout = nullptr;

TFormAbout::TFormAbout()
{
    setObjectName(QStringLiteral("FormAbout"));
    RichViewAbout = new platform::TteRichView(this);
    RichViewAbout->setObjectName(QStringLiteral("RichViewAbout"));
    platform::DockControl(RichViewAbout, platform::alClient);
}

TFormAbout::~TFormAbout()
{
    if (FormAbout == this)
        FormAbout = nullptr;
}

} // namespace folistra
