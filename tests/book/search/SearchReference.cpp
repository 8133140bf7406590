/*
 * Rebuilds the book search as a reference for the core to agree with. Each stored document is
 * loaded into a hidden rich-text viewer styled with a copy of the window sheet, and its items are
 * matched against the text through TAnsiMatcher in Upper mode. BookHits runs a program's texts
 * query row by row and keeps the caption and data.absindex of every row whose document holds the
 * text. The two viewers are built once and reused, so each check clears its viewer before loading.
 */
#include "SearchReference.h"

#include "book/SearchWindow.h"
#include "catalog/CatalogSql.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/AnsiFold.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"
#include "reader/ReaderSettings.h"
#include "reader/ReaderSql.h"


namespace searchtest {

using namespace platform;

// Dereferencing and returning by value gives each caller its own TRVStyle to bind a viewer to.
TRVStyle WindowSheet()
{
    return *book::SearchStyleSheet();
}

const QString kReaderTextsSql = folistra::TextsSearchSql();
const QString kCatalogTextsSql = vitrane::TextsSearchSql();

// The int sum is truncated back to char, so the addition wraps modulo 256: a stored 0xF0 plus a
// key byte 0x20 gives 0x10. The key repeats every key.size() bytes.
QByteArray Deciphered(const QByteArray &stored)
{
    const QByteArray key = folistra::kDefaultContentKey;
    QByteArray plain = stored;
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = char(quint8(plain[i]) + quint8(key[i % key.size()]));
    return plain;
}

book::TSearchRules ReaderRules()
{
    book::TSearchRules rules;
    rules.Form = book::TStoredForm::Native;
    rules.Scope = book::TItemScope::ItemsAndCells;
    // This is the same cipher as Deciphered, but on raw buffers of n bytes, which is the form the
    // core's Decipher callback takes.
    rules.Decipher = [](const unsigned char *stored, unsigned char *plain, size_t n) {
        const QByteArray key = folistra::kDefaultContentKey;
        for (size_t i = 0; i < n; ++i)
            plain[i] = (unsigned char)(stored[i] + quint8(key[qsizetype(i % size_t(key.size()))]));
    };
    return rules;
}

// Catalogue documents are plain RTF, so no Decipher is set, and the RTF is read with the window
// sheet.
book::TSearchRules CatalogRules()
{
    book::TSearchRules rules;
    rules.Form = book::TStoredForm::Rtf;
    rules.Scope = book::TItemScope::TopLevelItems;
    rules.RtfSheet = WindowSheet();
    return rules;
}

namespace {

// The destructor body detaches the style while both members still exist. The view is destroyed
// before the sheet it points at.
struct Viewer {
    Viewer() : sheet(WindowSheet())
    {
        view.SetStyle(&sheet);
        view.setVisible(false);
    }
    ~Viewer() { view.SetStyle(nullptr); }
    TRVStyle sheet;
    TRichView view;
};

Viewer &ReaderViewer()
{
    // The viewer is made on first use and never deleted. Only the reader's viewer gets
    // rvoTagsArePChars.
    static Viewer *v = [] {
        auto *viewer = new Viewer; // lives until exit, as the window's did
        viewer->view.SetOptions(viewer->view.Options() | rvoTagsArePChars);
        return viewer;
    }();
    return *v;
}

Viewer &CatalogViewer()
{
    static Viewer *v = new Viewer;
    return *v;
}

// Holds takes the stored bytes and the text. The field references are taken once and read again
// after each Next, so hits come in the query's row order. An empty result set gives an empty list.
template <class Holds>
Hits BookHits(TADOConnection &connection, const QString &sql, const QString &text, Holds holds)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.Reopen(sql);
    Hits hits;
    TField &doc = query.FieldByName(QStringLiteral("doc"));
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("data.absindex"));
    for (int row = 1; row <= query.RecordCount(); ++row) {
        if (holds(doc.AsBytes(), text))
            hits.emplace_back(caption.AsString(), absindex.AsInteger());
        query.Next();
    }
    return hits;
}

} // namespace

// The inner block releases the stream before the search runs. Clear before loading keeps documents
// from piling up in the shared viewer.
bool ReaderDocumentHolds(const QByteArray &stored, const QString &text)
{
    TRichView &buffer = ReaderViewer().view;
    {
        TMemoryStream plain(Deciphered(stored));
        buffer.Clear();
        buffer.LoadRVFFromStream(plain);
    }
    return CountTextItemsContaining(buffer.Document(), TAnsiMatcher(text, TAnsiCase::Upper)) != 0;
}

// FirstTopLevelItemContaining gives a negative index when no top-level item matches.
bool CatalogDocumentHolds(const QByteArray &stored, const QString &text)
{
    TRichView &buffer = CatalogViewer().view;
    TMemoryStream source(stored);
    buffer.Clear();
    buffer.LoadRTFFromStream(source);
    return FirstTopLevelItemContaining(buffer.Document(), TAnsiMatcher(text, TAnsiCase::Upper)) >= 0;
}

Hits ReaderBookHits(TADOConnection &connection, const QString &text)
{
    return BookHits(connection, kReaderTextsSql, text, ReaderDocumentHolds);
}

Hits CatalogBookHits(TADOConnection &connection, const QString &text)
{
    return BookHits(connection, kCatalogTextsSql, text, CatalogDocumentHolds);
}

} // namespace searchtest
