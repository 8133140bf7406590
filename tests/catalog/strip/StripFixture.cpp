/*
 * Builds catalogues of solid-coloured JPEG pictures and reads back which palette colours the main
 * window's visible picture slots show. StartWith writes the catalogue, starts on it, shows the
 * window, selects section 1 and then sets the panel width. Shown, PrevEnabled and NextEnabled are
 * read after each step of a test.
 */
#include "StripFixture.h"

#include "catalog/UnitUser.h"

#include "platform/jpeg/JPEGEncoder.h"
#include "tools/makebook/Book.h"

#include <QImage>

namespace strip {

namespace {

const QColor kPalette[] = {{200, 40, 40},  {40, 160, 40},  {40, 40, 200},  {200, 200, 40},
                           {40, 200, 200}, {200, 40, 200}, {235, 235, 235}};

int Nearest(const QColor &c)
{
    int best = 0;
    // Squared RGB distance: a pixel more than 60 units from every palette colour gives 0, and on a
    // tie the lower number wins because the comparison is strict.
    int bestDistance = 60 * 60; // further than this is no palette colour
    for (int k = 1; k <= 7; ++k) {
        const QColor p = PaletteColor(k);
        const int d = (p.red() - c.red()) * (p.red() - c.red())
            + (p.green() - c.green()) * (p.green() - c.green())
            + (p.blue() - c.blue()) * (p.blue() - c.blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

} // namespace

QColor PaletteColor(int k)
{
    // Numbers above 7 wrap around, so 8 gives colour 1 again.
    return kPalette[(k - 1) % 7];
}

QByteArray SolidJpeg(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return platform::EncodeJPEG(image, {90, false, false});
}

QList<QByteArray> SolidPictures(int count, int width, int height)
{
    QList<QByteArray> out;
    for (int k = 1; k <= count; ++k)
        out.append(SolidJpeg(width, height, PaletteColor(k)));
    return out;
}

void StripTest::StartWith(const QList<QList<QByteArray>> &sections)
{
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = spine::Rtf(QStringLiteral("О каталоге"), {});
    book.AddSection(QStringLiteral("Группа"));
    // Picture ids start at 101 and keep counting across sections, so every picture's id and
    // caption differ.
    qint64 id = 100;
    for (int s = 0; s < sections.size(); ++s) {
        // Parent 0 is the group added above, so entry s of the argument becomes section s + 1.
        const int section = book.AddSection(QStringLiteral("Модель %1").arg(s + 1), 0);
        book.AddDocument(section, spine::Rtf(QStringLiteral("Модель"), {QStringLiteral("Текст.")}),
                         section);
        for (const QByteArray &jpeg : sections[s]) {
            ++id;
            book.AddPicture(id, QStringLiteral("Снимок %1").arg(id), jpeg, section);
        }
    }
    spine::WriteCatalog(book, dir_.path(), false);
    Start(dir_.path());
    vitrane::FormUser->Show();
    Select(1);
    SetPanelWidth(178);
}

void StripTest::SetPanelWidth(int width)
{
    vitrane::TFormUser *f = vitrane::FormUser;
    const int splitters = f->SplitterTT->Width() + f->SplitterTI->Width();
    // The picture panel takes whatever the text column leaves. With a client width of 1000,
    // splitters of 3 and 3, a tree of 250 and a width of 178, the text column gets 566.
    f->PanelText->SetWidth(f->PanelAll->ClientWidth() - splitters - f->PanelTree->Width() - width);
}

QList<int> StripTest::Shown() const
{
    QList<int> shown;
    for (platform::TImage *image : vitrane::FormUser->SlotImages()) {
        // Slots whose holder is hidden are skipped, so only pictures actually laid out are listed.
        if (!image->parentWidget()->isVisibleTo(vitrane::FormUser))
            continue;
        const QImage &picture = image->Picture();
        // Only the centre pixel is sampled; an empty slot gives 0.
        shown.append(picture.isNull()
                         ? 0
                         : Nearest(picture.pixelColor(picture.width() / 2, picture.height() / 2)));
    }
    return shown;
}

bool StripTest::PrevEnabled() const
{
    return vitrane::FormUser->TeButtonPrevImage->isEnabled();
}

bool StripTest::NextEnabled() const
{
    return vitrane::FormUser->TeButtonNextImage->isEnabled();
}

} // namespace strip
