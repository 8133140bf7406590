#pragma once
// Reads makebook's outline file (format: README.md) into a Book.

#include "tools/makebook/Book.h"

#include <QString>

namespace makebook {

// Reads the outline and every file it names (relative paths against the
// outline's folder, then assetsDir). Checks the records themselves; the rules
// across records are ValidateBook's. Throws EMakebookError
// "<outline>:<line>: what is wrong".
Book ParseOutline(const QString &outlinePath, const QString &assetsDir = QString());

} // namespace makebook
