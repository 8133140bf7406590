// The carrier decode: what makebook hides comes back, from the bytes and from
// a file; bytes that end before the records give an empty password.

#include "book/Carrier.h"
#include "book/CarrierLayout.h"
#include "tools/makebook/Carrier.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace cl = book::carrier;

// Opens with truncation, so each write replaces the earlier bytes in the same file. ASSERT_TRUE
// only returns from this helper, but a failed open still marks the calling test as failed.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each password goes both ways: decoded from memory and read back from a file that is rewritten
// each round. The cases are a plain ASCII word, high and low bytes with quotes and a space, and
// kRecordCount / 2 copies of one byte derived from kReference[2].
TEST(Carrier, BytesAndFileGiveTheHiddenPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("direct.bmp"));
    const QByteArray passwords[] = {
        "tr1Vela-Osk",
        QByteArray("\x01\x7F\x80\xE9\xFF=\"' |", 11),
        QByteArray(cl::kRecordCount / 2, char(cl::kReference[2] + 3)),
    };
    for (const QByteArray &password : passwords) {
        SCOPED_TRACE(password.toHex().constData());
        const QByteArray bmp = makebook::MakeCarrier(password);
        EXPECT_EQ(book::DecodeCarrier(bmp), password);
        Write(path, bmp);
        EXPECT_EQ(book::ReadCarrierFile(path), password);
    }
}

TEST(Carrier, ShortBytesGiveNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("direct.bmp"));
    EXPECT_TRUE(book::ReadCarrierFile(path).isEmpty()); // no file
    const QByteArray bmp = makebook::MakeCarrier("secret");
    // end is kStartOffset + kRecordSize * kRecordCount, the first size at which every record is
    // present. At end - 1, and at 0, 100 or kStartOffset, the result is still empty.
    const qint64 end = cl::kStartOffset + qint64(cl::kRecordSize) * cl::kRecordCount;
    for (qint64 size : {qint64(0), qint64(100), qint64(cl::kStartOffset), end - 1}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(book::DecodeCarrier(bmp.left(size)).isEmpty());
        Write(path, bmp.left(size));
        EXPECT_TRUE(book::ReadCarrierFile(path).isEmpty());
    }
    EXPECT_EQ(book::DecodeCarrier(bmp.left(end)), QByteArray("secret"));
    Write(path, bmp.left(end));
    EXPECT_EQ(book::ReadCarrierFile(path), QByteArray("secret"));
}

} // namespace
