#include "reader/StoredPictures.h"

#include "platform/jpeg/JPEGDecoder.h"

#include <QFile>

#include <stdexcept>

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
    const QString path = ResourcePath(picture);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The program lacks its stored picture " + path.toStdString() + ".");
    return platform::DecodeJPEG(file.readAll());
}

} // namespace folistra
