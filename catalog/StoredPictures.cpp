#include "catalog/StoredPictures.h"

#include "platform/jpeg/JPEGDecoder.h"

// Q_INIT_RESOURCE must stand outside any namespace. The resource lives in a
// static library, so nothing would pull it into the program without this call.
static void InitCatalogResources()
{
    Q_INIT_RESOURCE(vitrane);
}

namespace vitrane {

namespace {

QString ResourcePath(TStoredPicture picture)
{
    switch (picture) {
    case TStoredPicture::Welcome:
        return QStringLiteral(":/vitrane/welcome.jpg");
    case TStoredPicture::AboutLogo:
        return QStringLiteral(":/vitrane/about_logo.jpg");
    }
    return QString();
}

} // namespace

QImage StoredPicture(TStoredPicture picture)
{
    static const bool initialised = [] {
        InitCatalogResources();
        return true;
    }();
    (void)initialised;
    return platform::DecodeStoredJPEG(ResourcePath(picture));
}

} // namespace vitrane
