#pragma once
// The search as the windows ran it before the core: each document loaded into
// a hidden viewer with the window's style sheet (deciphered first for the
// reader), then its item model walked. Kept as the reference the core must
// agree with. GUI thread only.

#include "book/SearchDocument.h"
#include "platform/data/TADOConnection.h"
#include "platform/richtext/RVStyle.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace searchtest {

using Hits = std::vector<std::pair<QString, int>>;

// The six text styles and two paragraph styles of both windows' hidden parser.
platform::TRVStyle WindowSheet();

// The section cipher as its rule reads (stored byte plus key byte, modulo
// 256), on its own, and what each program gives the core, made here too so
// that the threaded tests need neither program.
QByteArray Deciphered(const QByteArray &stored);
book::TSearchRules ReaderRules();
book::TSearchRules CatalogRules();
extern const QString kReaderTextsSql;
extern const QString kCatalogTextsSql;

// One stored document: the reader's (enciphered native stream, items and
// cells) and the catalogue's (plain RTF, top-level items).
bool ReaderDocumentHolds(const QByteArray &stored, const QString &text);
bool CatalogDocumentHolds(const QByteArray &stored, const QString &text);

// A whole book, walked row by row through the program's query as before.
Hits ReaderBookHits(platform::TADOConnection &connection, const QString &text);
Hits CatalogBookHits(platform::TADOConnection &connection, const QString &text);

} // namespace searchtest
