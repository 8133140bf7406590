#pragma once
// Catalogues of solid-coloured pictures for the window tests: section 0 is a
// top-level group without pictures, sections 1, 2, ... are its children, each
// with its own pictures. Picture k of a section (1-based) has colour
// PaletteColor(k), so the slots tell which record they show.

#include "tests/catalog/spine/CatalogFixture.h"

#include <QByteArray>
#include <QColor>
#include <QList>

namespace strip {

// Colour k (1..7).
QColor PaletteColor(int k);
// A JPEG picture of one colour.
QByteArray SolidJpeg(int width, int height, const QColor &color);
// `count` pictures width x height, in colours 1, 2, ...
QList<QByteArray> SolidPictures(int count, int width = 400, int height = 300);

class StripTest : public spine::CatalogTest {
protected:
    // Writes the catalogue, starts on it, shows the main window and selects
    // section 1 (its text column open), with the picture panel 178 px wide.
    void StartWith(const QList<QList<QByteArray>> &sections);
    // The picture panel `width` px wide, by the text column's width.
    void SetPanelWidth(int width);
    // The palette numbers the shown slots hold, top to bottom (0 for a colour
    // not in the palette).
    QList<int> Shown() const;
    bool PrevEnabled() const;
    bool NextEnabled() const;
};

} // namespace strip
