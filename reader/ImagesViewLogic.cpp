/*
 * Tests a picture name for the figure prefix.
 */
#include "reader/ImagesViewLogic.h"

#include "platform/system/SysUtils.h"

namespace folistra {

bool IsFigureName(const QString &name)
{
    return platform::AnsiUpperCase(name.left(4)) == QString::fromUtf16(kFigurePrefix);
}

} // namespace folistra
