#include "PictureBook.h"

#include "ReaderFixture.h"

#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace pictures {

QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype i = 2; i + 8 < jpeg.size(); ++i) {
        const auto marker = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    std::abort(); // no frame header: the fixture itself is wrong
}

namespace {

// Comment segments after the start marker up to `size` bytes: data enough
// for the declared size to pass the pixels-per-byte bound.
QByteArray PaddedTo(const QByteArray &jpeg, qsizetype size)
{
    QByteArray padding;
    while (jpeg.size() + padding.size() < size) {
        const int n = int(std::min<qsizetype>(65533, size - jpeg.size() - padding.size()));
        padding += QByteArray("\xFF\xFE", 2);
        padding += char((n + 2) >> 8);
        padding += char((n + 2) & 0xFF);
        padding += QByteArray(n, 'c');
    }
    return jpeg.left(2) + padding + jpeg.mid(2);
}

} // namespace

makebook::Book PictureBook()
{
    makebook::Book book = spine::SmallBook(); // sections 0, 1, 2, each with text
    book.AddPicture(kFigure11, QStringLiteral("Рис. 1.1"), spine::TestJpeg(600, 400), 0);
    book.AddPicture(kScheme, QStringLiteral("Схема"), spine::TestJpeg(200, 100), 0);
    book.AddPicture(kFigure2, QStringLiteral("рис.2"), spine::TestJpeg(1600, 1200), 2);
    book.AddPicture(kFigure3, QStringLiteral("РИС.3"), spine::TestJpeg(768, 554));
    book.AddPicture(kFigure4, QStringLiteral("рИс.4"), spine::TestJpeg(500, 1500));
    book.AddPicture(kDrawing5, QStringLiteral("Рисунок 5"), spine::TestJpeg(50, 50));
    book.AddPicture(kShort, QStringLiteral("Рис"), spine::TestJpeg(50, 50));
    book.AddPicture(kSpaced, QStringLiteral(" Рис. 9"), spine::TestJpeg(50, 50));
    book.AddPicture(kEmpty, QStringLiteral("Пусто"), QByteArray());
    const QByteArray whole = spine::TestJpeg(900, 700);
    book.AddPicture(kTruncated, QStringLiteral("Обрезано"), whole.left(whole.size() / 2));
    book.AddPicture(kGarbage, QStringLiteral("Мусор"), QByteArray("GIF89a this is no JPEG at all"));
    book.AddPicture(kOversized, QStringLiteral("Огромный"),
                    WithDeclaredSize(spine::TestJpeg(64, 64), 30000, 30000));
    const QByteArray progressive =
        platform::EncodeJPEG(platform::DecodeJPEG(spine::TestJpeg(64, 64)), {85, true, false});
    book.AddPicture(kProgressive100M, QStringLiteral("Огромный прогрессивный"),
                    PaddedTo(WithDeclaredSize(progressive, 10000, 10000), 100'000));
    return book;
}

} // namespace pictures
