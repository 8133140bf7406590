#include "reader/StoredPictures.h"

#include "platform/jpeg/JPEGDecoder.h"

// Q_INIT_RESOURCE must stand outside any namespace. The resource lives in a
// static library, so nothing would pull it into the program without this call.
static void InitReaderResources()
{
    Q_INIT_RESOURCE(folistra);
}

namespace folistra {

namespace {

QString ResourcePath(TStoredPicture picture)
{
    switch (picture) {
    case TStoredPicture::AboutLogo:
        return QStringLiteral(":/folistra/about_logo.jpg");
    }
    return QString();
}

} // namespace

QImage StoredPicture(TStoredPicture picture)
{
    static const bool initialised = [] {
        InitReaderResources();
        return true;
    }();
    (void)initialised;
    return platform::DecodeStoredJPEG(ResourcePath(picture));
}

} // namespace folistra
