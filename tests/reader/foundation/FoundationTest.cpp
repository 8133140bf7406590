// The reader's foundation: the section cipher, its key setting, and the
// database password hidden in the carrier picture.

#include "book/CarrierLayout.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Registry.h"
#include "reader/ReaderSettings.h"
#include "reader/ReaderConnection.h"
#include "reader/tmcrypt.h"
#include "tools/makebook/BookWriter.h"
#include "tools/makebook/Carrier.h"
#include "tools/makebook/EMakebookError.h"
#include "tools/makebook/ReaderDocument.h"
#include "tools/makebook/SectionCipher.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using folistra::DecodeStream;
using platform::TMemoryStream;

namespace {

QByteArray Pattern(int n, int seed)
{
    // Deterministic bytes from index and seed. The i >> 3 term makes any two bytes 256 apart
    // differ by 32 before masking, so the data does not repeat with the key-free period of i * 37.
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 37 + seed * 11 + (i >> 3)) & 0xFF);
    return b;
}

// plain byte n = (stored byte n + key byte (n mod L)) mod 256, straight from the rule.
QByteArray ByFormula(const QByteArray &stored, const QByteArray &key)
{
    // Key bytes are reused from byte key.size() on. Both bytes are taken as unsigned before
    // adding, and % 256 wraps the sum: 0xF0 + 0x70 = 0x160 gives 0x60.
    QByteArray out(stored.size(), '\0');
    for (qsizetype n = 0; n < stored.size(); ++n)
        out[n] = char((quint8(stored[n]) + quint8(key[n % key.size()])) % 256);
    return out;
}

struct DecodeCase {
    const char *what;
    QByteArray stored;
    // Key phase 0 applies to the byte at this position, not to byte 0 of the data.
    qint64 start; // source position at the call
    QByteArray key;
    QByteArray plain; // empty: compare with the formula
};

TEST(DecodeStream, FollowsTheRuleAtEveryEdge)
{
    // The 14-byte case expects k + k, so the built-in key is 7 bytes long. Zero bytes decode to
    // the key bytes themselves.
    const QByteArray k = folistra::kDefaultContentKey;
    const std::vector<DecodeCase> cases = {
        {"empty source", {}, 0, k, {}},
        {"source already at its end", "abc", 3, k, {}},
        {"14 bytes: two full chunks and an empty read", QByteArray(14, '\0'), 0, k, k + k},
        {"8 bytes: key byte 0 again for the last", QByteArray(8, '\0'), 0, k, k + "p"},
        {"sums above 255 wrap", QByteArray("\xF0\xFF\x90", 3), 0, k,
         QByteArray("\x60\x64\x08", 3)}, // 0xF0+'p', 0xFF+'e', 0x90+'x'
        {"counted from the position at the call", QByteArray("zzz") + QByteArray(8, '\0'), 3, k, k + "p"},
        {"a block and a tail", Pattern(448 * 3 + 5, 1), 0, k, {}},
        {"large odd size", Pattern(1 << 20 | 13, 2), 0, k, {}},
        {"one-byte key", Pattern(1000, 3), 0, "\x81", {}},
        {"key of 64", Pattern(4097, 4), 0, Pattern(64, 9), {}},
        {"key of 100", Pattern(9999, 5), 7, Pattern(100, 8), {}},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream source(c.stored);
        source.SetPosition(c.start);
        // When plain is empty and bytes remain after start, the expected result is worked out by
        // the formula from start on. Otherwise plain is used, which is empty for an empty source
        // or one already at its end.
        const QByteArray expected =
            c.plain.isEmpty() && !c.stored.isEmpty() && c.start < c.stored.size()
                ? ByFormula(c.stored.mid(c.start), c.key)
                : c.plain;
        auto plain = DecodeStream(source, c.key);
        ASSERT_TRUE(plain);
        // The result is returned rewound to 0, and the source is left at its end.
        EXPECT_EQ(plain->Position(), 0);
        EXPECT_EQ(source.Position(), source.Size());
        EXPECT_EQ(plain->Bytes(), expected);
        // Nothing carries over between calls.
        source.SetPosition(c.start);
        EXPECT_EQ(DecodeStream(source, c.key)->Bytes(), expected);
        // makebook's encoder is the inverse.
        TMemoryStream again(makebook::EncipherSection(expected, c.key));
        EXPECT_EQ(DecodeStream(again, c.key)->Bytes(), expected);
    }
}

TEST(ContentKey, ComesFromTheStoreWithTheBuiltInDefault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.ini");
    // The store file is chosen through the environment. With nothing stored, ContentKey returns
    // the built-in default.
    qputenv("FOLISTRA_REGISTRY", file.toUtf8());
    EXPECT_EQ(folistra::ContentKey(), QByteArray("pexorun"));

    platform::TRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey(QLatin1String(folistra::kReaderSettingsKey), true));
    reg.WriteString(QLatin1String(folistra::kContentKeyValue), QStringLiteral("другой"));
    // A stored key is used as its UTF-8 bytes.
    EXPECT_EQ(folistra::ContentKey(), QStringLiteral("другой").toUtf8());
    reg.WriteString(QLatin1String(folistra::kContentKeyValue), QString());
    EXPECT_EQ(folistra::ContentKey(), QByteArray("pexorun")); // never empty
    // Unset again so later tests in the same process do not use this temporary store.
    qunsetenv("FOLISTRA_REGISTRY");
}

struct InFolder {
    // Makes the given folder current for the object's lifetime and restores the old one on
    // destruction. The carrier tests read direct.bmp from the current folder this way.
    explicit InFolder(const QString &dir) : old(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~InFolder() { QDir::setCurrent(old); }
    QString old;
};

// Characters that, at some position of the walk, need the reference byte
// itself: the carrier must step over that record.
QByteArray ClashingPassword()
{
    namespace cl = book::carrier;
    QByteArray p;
    // For each walk position pos, the character is the reference byte at pos - 1 plus pos, wrapped
    // to a byte.
    for (int pos : cl::kPositions)
        p.append(char(quint8(cl::kReference[size_t(pos - 1)] + pos)));
    p.append(p); // and again at other phases of the walk
    return p;
}

TEST(CarrierPassword, WhatMakebookHidesTheReaderFinds)
{
    namespace cl = book::carrier;
    QTemporaryDir dir;
    const std::vector<QByteArray> passwords = {
        "tr1Vela-Osk",
        ClashingPassword(),
        QByteArray("\x01\x7F\x80\xE9\xFF=\"' |", 11),
        QByteArray(cl::kRecordCount / 2, char(cl::kReference[2] + 3)), // worst case, longest that always fits
    };
    for (const QByteArray &password : passwords) {
        SCOPED_TRACE(password.toHex().constData());
        // Each password is written to the same direct.bmp, replacing the previous one.
        const QByteArray bmp = makebook::MakeCarrier(password);
        QFile f(dir.filePath("direct.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
        f.close();
        InFolder in(dir.path());
        EXPECT_EQ(folistra::ReadCarrierPassword(), password);
    }
    // A real 24-bit picture.
    const QImage picture(dir.filePath("direct.bmp"));
    EXPECT_EQ(picture.size(), QSize(cl::kImageWidth, cl::kImageHeight));
    EXPECT_EQ(picture.depth(), 32); // Qt widens 24-bit pictures on load
    // A password one byte longer than the record count is refused with EMakebookError.
    EXPECT_THROW(makebook::MakeCarrier(QByteArray(cl::kRecordCount + 1, 'a')), makebook::EMakebookError);
}

TEST(CarrierPassword, AMissingOrShortCarrierGivesAStringThatOpensNothing)
{
    QTemporaryDir dir;
    InFolder in(dir.path());
    EXPECT_TRUE(folistra::ReadCarrierPassword().isEmpty()); // no file

    const QByteArray bmp = makebook::MakeCarrier("secret");
    // End of the record region: the start offset plus every record. Each size in the list stops
    // short of it, down to an empty file.
    const qint64 end = book::carrier::kStartOffset
                       + qint64(book::carrier::kRecordSize) * book::carrier::kRecordCount;
    for (qint64 size : std::vector<qint64>{0, 100, book::carrier::kStartOffset, end - 1}) {
        QFile f(dir.filePath("direct.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bmp.left(size));
        f.close();
        EXPECT_TRUE(folistra::ReadCarrierPassword().isEmpty()) << size;
    }
    QFile f(dir.filePath("direct.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bmp.left(end)); // exactly the region is enough
    f.close();
    EXPECT_EQ(folistra::ReadCarrierPassword(), QByteArray("secret"));
}

TEST(CarrierPassword, TheReaderOpensItsBookAndDeciphersItsTexts)
{
    QTemporaryDir dir;
    makebook::Book book;
    book.password = QString::fromLatin1("p\xE4ssw0rd"); // 8-bit, not ASCII
    const int s = book.AddSection(QStringLiteral("Раздел"));
    const QByteArray rtf = "{\\rtf1\\ansi Hello}";
    book.AddDocument(7, rtf, s);
    book.AddPicture(8, QStringLiteral("Рис. 1"), Pattern(3000, 6), s);
    // WriteBook returns, among other things, the password the book was written with.
    const auto out = makebook::WriteBook(book, dir.path());

    InFolder in(dir.path());
    const QByteArray password = folistra::ReadCarrierPassword();
    // The carrier's bytes, read as Latin-1, match the book's 8-bit password.
    EXPECT_EQ(QString::fromLatin1(password), out.password);
    platform::TADOConnection conn;
    conn.SetKeyEncoding(platform::PasswordEncoding::Latin1); // the carrier's bytes, unchanged
    conn.SetConnectionString(folistra::ReaderConnectionString(password));
    conn.Open();
    platform::TADOQuery q;
    q.SetConnection(&conn);
    // Reads the doc column of the document that conn links for id_data 1. Deciphered with
    // ContentKey, it must equal the RTF as PrepareReaderDocument prepares it.
    q.SQL().Add(QStringLiteral("select * from conn,doc where conn.id_data=1 and conn.id_doc=doc.id;"));
    q.Open();
    TMemoryStream stored(q.FieldByName(QStringLiteral("doc")).AsBytes());
    EXPECT_EQ(DecodeStream(stored, folistra::ContentKey())->Bytes(), makebook::PrepareReaderDocument(rtf));
    // The picture with id 8 is stored enciphered as well, and decoding it returns the 3000 pattern
    // bytes unchanged.
    q.Reopen(QStringLiteral("select * from img where img.id=8;"));
    TMemoryStream picture(q.FieldByName(QStringLiteral("img")).AsBytes());
    EXPECT_EQ(DecodeStream(picture, folistra::ContentKey())->Bytes(), Pattern(3000, 6));
}

} // namespace
