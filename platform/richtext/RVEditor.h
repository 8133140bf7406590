#pragma once
// The editor role (TRichViewEdit), used by the programs as a hidden print
// buffer: a viewer that is built by code. Beyond TRichView it appends a
// picture given as an image; TRichView::LoadRTFFromStream already appends RTF
// to the end of the document and AddNL adds paragraphs of text.
// The widget starts hidden. Nothing throws but std::bad_alloc.

#include "platform/richtext/RichView.h"

#include <QImage>

namespace platform {

class TRichViewEdit : public TRichView {
    Q_OBJECT
public:
    explicit TRichViewEdit(QWidget *parent = nullptr);

    // Appends the image (kept losslessly, at its own size) to the current
    // paragraph (paraNo < 0) or as a new paragraph in paragraph style paraNo.
    // The name is not kept. A null image adds nothing and returns false.
    bool AddPictureEx(const QString &name, const QImage &image, int paraNo,
                      TRVVAlign valign = TRVVAlign::Baseline);
};

} // namespace platform
