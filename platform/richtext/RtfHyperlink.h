#pragma once
// The target of a HYPERLINK field instruction.

#include <QString>

namespace platform {

// The target named by a field instruction such as
//   HYPERLINK "https://example.org/" \o "tip"   or   HYPERLINK \l "place"
// or an empty string when the instruction is no hyperlink. Quoted arguments
// use \" and \\ escapes; the \l switch names a place, appended as "#place".
QString RtfHyperlinkTarget(const QString &inst);

} // namespace platform
