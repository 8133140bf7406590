/*
 * Builds the book the picture tests run on: the small spine book plus named pictures linked to
 * sections 0 and 2, unlinked figures and non-figures for the name test, and a set of empty, cut,
 * foreign and oversized payloads that drive the viewer's failure paths.
 */
#include "PictureBook.h"

#include "ReaderFixture.h"

#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "tests/platform/jpeg/JPEGFixtures.h"

#include <QImage>

namespace pictures {

using platform::testing::PaddedTo;
using platform::testing::WithDeclaredSize;

makebook::Book PictureBook()
{
    makebook::Book book = spine::SmallBook(); // sections 0, 1, 2, each with text
    // The last argument links the picture to that section; the calls without it leave the picture
    // linked to no section.
    book.AddPicture(kFigure11, QStringLiteral("Рис. 1.1"), spine::TestJpeg(600, 400), 0);
    book.AddPicture(kScheme, QStringLiteral("Схема"), spine::TestJpeg(200, 100), 0);
    book.AddPicture(kFigure2, QStringLiteral("рис.2"), spine::TestJpeg(1600, 1200), 2);
    book.AddPicture(kFigure3, QStringLiteral("РИС.3"), spine::TestJpeg(768, 554));
    book.AddPicture(kFigure4, QStringLiteral("рИс.4"), spine::TestJpeg(500, 1500));
    book.AddPicture(kDrawing5, QStringLiteral("Рисунок 5"), spine::TestJpeg(50, 50));
    book.AddPicture(kShort, QStringLiteral("Рис"), spine::TestJpeg(50, 50));
    book.AddPicture(kSpaced, QStringLiteral(" Рис. 9"), spine::TestJpeg(50, 50));
    // No bytes at all: the viewer opens with only the caption and the minimum size.
    book.AddPicture(kEmpty, QStringLiteral("Пусто"), QByteArray());
    const QByteArray whole = spine::TestJpeg(900, 700);
    // Half of a valid 900 x 700 JPEG, so its header still reads but the image data stops short.
    book.AddPicture(kTruncated, QStringLiteral("Обрезано"), whole.left(whole.size() / 2));
    book.AddPicture(kGarbage, QStringLiteral("Мусор"), QByteArray("GIF89a this is no JPEG at all"));
    // A 64 x 64 JPEG made to declare 30000 x 30000, so the size alone decides the outcome.
    book.AddPicture(kOversized, QStringLiteral("Огромный"),
                    WithDeclaredSize(spine::TestJpeg(64, 64), 30000, 30000));
    // Re-encoded as the progressive form, then given a 10000 x 10000 header and padded to 100,000
    // bytes; the viewer must refuse it with kProgressive100MMessage.
    const QByteArray progressive =
        platform::EncodeJPEG(platform::DecodeJPEG(spine::TestJpeg(64, 64)), {85, true, false});
    book.AddPicture(kProgressive100M, QStringLiteral("Огромный прогрессивный"),
                    PaddedTo(WithDeclaredSize(progressive, 10000, 10000), 100'000));
    return book;
}

} // namespace pictures
