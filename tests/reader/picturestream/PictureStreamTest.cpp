// The viewer's picture stream: the stored bytes of a book's picture read in
// parts by a worker and deciphered, the decoder taking each part as it comes;
// the same bytes and the same picture as the whole value gives, at every edge
// of the parts, and the database's own error when a part cannot be read.

#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TBlobReader.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "reader/ReaderSettings.h"
#include "platform/ui/ScaledImage.h"
#include "reader/StoredPicturesStream.h"
#include "reader/UnitViewImageBlocks.h"
#include "tools/makebook/BookWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using folistra::TStoredPictureStream;
using platform::EDatabaseError;

namespace {

QByteArray Noise(qsizetype n, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray bytes(n, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(rng());
    return bytes;
}

QImage Texture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(int(128 + 100 * std::sin(x * 0.05)), (x * 7 + y) & 255, (y * 3) & 255));
    return image;
}

struct Book {
    QTemporaryDir dir;
    makebook::WrittenBook written;
    platform::TADOConnection connection;

    explicit Book(const makebook::Book &book)
    {
        written = makebook::WriteBook(book, dir.path());
        Connect();
    }
    void Connect()
    {
        connection.SetConnectionString(written.ConnectionString());
        connection.Open();
    }
};

const qsizetype kKey = folistra::ContentKey().size();
const qsizetype kFirst = TStoredPictureStream::PartOf(0, 1 << 30, kKey).end;
const qsizetype kLater = TStoredPictureStream::PartOf(1, 1 << 30, kKey).end - kFirst;

TEST(PictureStream, PartsCoverTheValueAndStartAtTheKeysFirstByte)
{
    for (qsizetype key : {1, 3, 7, 64}) {
        for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(14335), qsizetype(14336),
                               qsizetype(14337), qsizetype(1'000'003)}) {
            const int count = TStoredPictureStream::PartCount(size, key);
            qsizetype at = 0;
            for (int i = 0; i < count; ++i) {
                const auto part = TStoredPictureStream::PartOf(i, size, key);
                EXPECT_EQ(part.start, at) << key << " " << size << " " << i;
                EXPECT_GT(part.end, part.start);
                EXPECT_EQ(part.start % key, 0);
                at = part.end;
            }
            EXPECT_EQ(at, size) << key << " " << size;
        }
    }
}

TEST(PictureStream, GivesTheDecipheredBytesAtEveryEdgeOfTheParts)
{
    const qsizetype sizes[] = {1, 6, 7, 8, kFirst - 1, kFirst, kFirst + 1, kFirst + kLater,
                               kFirst + kLater + 1, kFirst + 5 * kLater + 3, 2'500'000};
    makebook::Book book;
    const int s = book.AddSection(QStringLiteral("Раздел"));
    int id = 100;
    for (qsizetype n : sizes)
        book.AddPicture(id++, QStringLiteral("Рис. %1").arg(n), Noise(n, unsigned(n)), s);
    Book b(book);
    id = 100;
    for (qsizetype n : sizes) {
        TStoredPictureStream stream(b.connection, id++, folistra::ContentKey());
        ASSERT_EQ(stream.Size(), n);
        // As the decoder takes it: a little more each time.
        qsizetype have = 0;
        while (have < n) {
            const qsizetype now = stream.WaitFor(have);
            ASSERT_GT(now, have) << n;
            have = now;
        }
        EXPECT_EQ(stream.Bytes(), Noise(n, unsigned(n))) << n;
    }
}

TEST(PictureStream, ValuesThatCannotBeReadInPartsAreRefusedAtOnce)
{
    makebook::Book book;
    book.AddSection(QStringLiteral("Раздел"));
    book.AddPicture(5, QStringLiteral("Рис. 5"), Noise(100, 5));
    Book b(book);
    EXPECT_THROW(TStoredPictureStream(b.connection, 6, folistra::ContentKey()), EDatabaseError);
    EXPECT_THROW(platform::TBlobReader(b.connection, QStringLiteral("img"), QStringLiteral("name"), 5)
                     .Read(0, nullptr, 1000),
                 EDatabaseError);
    EXPECT_THROW(platform::TBlobReader(b.connection, QStringLiteral("img"), QStringLiteral("absindex"), 5),
                 EDatabaseError);
}

TEST(PictureStream, DecodesAsTheWholeBytesDo)
{
    const QByteArray jpeg = platform::EncodeJPEG(Texture(1600, 1200), {85, true, false});
    const QByteArray baseline = platform::EncodeJPEG(Texture(2100, 1500), {90, false, false});
    makebook::Book book;
    const int s = book.AddSection(QStringLiteral("Раздел"));
    book.AddPicture(1, QStringLiteral("Рис. 1"), jpeg, s);
    book.AddPicture(2, QStringLiteral("Рис. 2"), baseline, s);
    book.AddPicture(3, QStringLiteral("Рис. 3"), jpeg.left(jpeg.size() / 2), s);
    Book b(book);
    for (const auto &[id, bytes] : {std::pair{1, jpeg}, std::pair{2, baseline}}) {
        TStoredPictureStream stream(b.connection, id, folistra::ContentKey());
        const platform::TJPEGHeader header = platform::ReadJPEGHeader(stream);
        EXPECT_EQ(header.width, platform::ReadJPEGHeader(bytes).width);
        QImage streamed;
        platform::DecodeJPEG(stream, platform::TJPEGScale::jsFullSize, streamed, nullptr);
        EXPECT_EQ(streamed, platform::DecodeJPEG(bytes)) << id;
    }
    // A cut picture fails as the whole cut bytes do, with the decoder's message.
    TStoredPictureStream cut(b.connection, 3, folistra::ContentKey());
    QImage image;
    std::string whole, streamed;
    try {
        platform::DecodeJPEG(jpeg.left(jpeg.size() / 2));
    } catch (const platform::EJPEGError &e) {
        whole = e.what();
    }
    try {
        platform::DecodeJPEG(cut, platform::TJPEGScale::jsFullSize, image, nullptr);
    } catch (const platform::EJPEGError &e) {
        streamed = e.what();
    }
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(streamed, whole);
    EXPECT_NO_THROW(cut.RethrowFailure());
}

// A damaged page in the middle of the picture: the decode stops with the
// source's message, and the stream hands back the database's error.
TEST(PictureStream, ADamagedPageGivesTheDatabasesError)
{
    makebook::Book book;
    const int s = book.AddSection(QStringLiteral("Раздел"));
    const QByteArray jpeg = platform::EncodeJPEG(Texture(2400, 1800), {95, false, false});
    ASSERT_GT(jpeg.size(), 600'000);
    book.AddPicture(1, QStringLiteral("Рис. 1"), jpeg, s);
    Book b(book);
    b.connection.Close();
    {
        QFile file(b.written.database);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 at = file.size() * 3 / 5;
        file.seek(at);
        char c = 0;
        file.read(&c, 1);
        c = char(c ^ 0x40);
        file.seek(at);
        file.write(&c, 1);
    }
    b.Connect();
    TStoredPictureStream stream(b.connection, 1, folistra::ContentKey());
    QImage image;
    try {
        platform::DecodeJPEG(stream, platform::TJPEGScale::jsFullSize, image, nullptr);
        ADD_FAILURE() << "decoded";
    } catch (const platform::EJPEGError &e) {
        EXPECT_STREQ(e.what(), platform::JPEGSourceFailedMessage);
    }
    EXPECT_THROW(stream.RethrowFailure(), EDatabaseError);
    EXPECT_THROW(stream.Bytes(), EDatabaseError);
}

} // namespace

namespace {

// The fitted copy's block means taken on the follower thread equal those
// taken row by row on the decoder's thread, for any way the rows come; rows
// out of order or from another buffer give no means rather than wrong ones.
TEST(FitBlocksSink, GivesTheMeansTheDecoderThreadGives)
{
    const QImage picture =
        platform::DecodeJPEG(platform::EncodeJPEG(Texture(1203, 901), {90, false, false}));
    for (int k : {2, 3, 8}) {
        platform::TBlockMeans reference(picture.size(), picture.format(), k);
        reference.AddRows(picture.constBits(), picture.bytesPerLine(), 0, picture.height());
        const QImage expected = reference.Take();
        ASSERT_FALSE(expected.isNull());
        // The fitted copy made from the means as they complete: what
        // ReduceFromBlocks makes of them whole.
        const QSize fitted = expected.size() * 3 / 4;
        const QImage expectedFitted = platform::ReduceFromBlocks(expected, fitted);
        for (int step : {1, 8, 500}) {
            folistra::TFitBlocksSink sink(picture.size(), picture.format(), k, fitted);
            for (int y = 0; y < picture.height(); y += step)
                sink.Rows(picture.constScanLine(y), picture.bytesPerLine(), y,
                          std::min(step, picture.height() - y));
            EXPECT_EQ(sink.Take(), expected) << k << " " << step;
            EXPECT_EQ(sink.TakeFitted(), expectedFitted) << k << " " << step;
        }
    }
    folistra::TFitBlocksSink skipped(picture.size(), picture.format(), 4);
    skipped.Rows(picture.constScanLine(0), picture.bytesPerLine(), 0, 8);
    skipped.Rows(picture.constScanLine(16), picture.bytesPerLine(), 16, 8);
    EXPECT_TRUE(skipped.Take().isNull());
    // Rows that never all come (a decode that failed part way): no means,
    // and the thread ends with the sink.
    folistra::TFitBlocksSink cut(picture.size(), picture.format(), 4);
    cut.Rows(picture.constScanLine(0), picture.bytesPerLine(), 0, 100);
}

} // namespace
