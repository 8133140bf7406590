#pragma once
// Documents and search texts made at random for the differential tests:
// runs in the six looks, Cyrillic and Latin in every case, ё and the other
// letters of the code page, characters of three and four UTF-8 bytes, line
// and page breaks, pictures, tables with merged cells nested to any depth;
// and the ways a stored document is damaged.

#include "platform/richtext/RVDocument.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace searchtest {

class TRandomDocuments {
public:
    explicit TRandomDocuments(quint32 seed) : rng_(seed) {}

    platform::TRVDocument Document(int depth = 0);
    // A few texts to look for in doc: pieces of its runs in another case,
    // pieces that run across two runs, words that may be anywhere.
    QStringList Queries(const platform::TRVDocument &doc);
    // The bytes cut, or some bytes changed, or left as they are.
    QByteArray Damaged(QByteArray bytes);
    // A small RTF document written by hand the way other writers do: code
    // page escapes, \u with its fallback, a run split by a look change,
    // a table whose cells hold words too.
    QByteArray HandWrittenRtf();

    QRandomGenerator &Rng() { return rng_; }

private:
    QString Word();
    QString Run();
    int Pick(int n) { return int(rng_.bounded(n)); }

    QRandomGenerator rng_;
    QStringList runs_; // every run made, for the queries
};

} // namespace searchtest
