#pragma once
// What a link in a section's text leads to, read from its tag:
//
//   "doc" + one separator + document id   a section (the first, in tree
//                                         order, that shows the document)
//   "img" + one separator + picture id    a picture
//   anything else (not empty)             an address for the shell
//
// The prefix is compared exactly (case counts); the separator, any single
// character, is skipped unread; a tag shorter than three characters goes to
// the shell whole. Nothing here throws but where a function says so.

#include <QString>

#include <optional>

namespace folistra {

struct TLinkTarget {
    enum class Kind { None, Section, Picture, Shell };
    Kind kind = Kind::None;
    // Section and Picture: the text from the fifth character to the end.
    QString id;
};

TLinkTarget ClassifyLinkTarget(const QString &tag);

// A document id as a section link may give it: a decimal integer in the
// 32-bit range (an optional minus, then digits only); nullopt for anything
// else, blanks and signs included.
std::optional<int> ParseDocumentId(const QString &text);

// The user's message for a section link whose id is no document id.
QString BadSectionLinkMessage(const QString &tag);

} // namespace folistra
