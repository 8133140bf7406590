/*
 * Deletes the windows first, since Application().Reset() only forgets them, then resets screen and
 * application state.
 */
#include "platform/system/ApplicationScope.h"

#include "platform/system/Application.h"
#include "platform/system/Screen.h"

namespace platform {

ApplicationScope::~ApplicationScope()
{
    Application().DestroyForms();
    Screen().Reset();
    Application().Reset();
}

} // namespace platform
