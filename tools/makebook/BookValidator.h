#pragma once
// Checks a book against the rules the programs rely on before it is written.

#include "tools/makebook/Book.h"

namespace makebook {

// Throws EMakebookError "<source>:<line>: what is wrong" (or "<source>: ..."
// for entries built in code) at the first fault:
// - sections: absindex 0..N-1 in order without gaps or repeats, N >= 1; parent
//   -1 or a section listed earlier whose descendants are not yet closed
//   (pre-order), never below -1; doc, img and tbl links to existing entries;
// - repeated doc, img or tbl ids; tbl rows of 14 values, only in a catalogue;
// - the password: not empty, no ';' (it ends the connection-string property);
//   for a reader also 8-bit characters only (U+0000..U+00FF) that fit the carrier.
void ValidateBook(const Book &book);

} // namespace makebook
