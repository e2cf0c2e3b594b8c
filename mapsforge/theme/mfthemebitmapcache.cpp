#include "mapsforge/theme/mfthemebitmapcache.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/theme/mfxmlutils.h"

MFThemeBitmapCache::MFThemeBitmapCache(const QString &themeName)
    : m_themeName(themeName)
{
}

QSharedPointer<MFBitmap> MFThemeBitmapCache::bitmap(MFGraphicFactory &graphicFactory,
                                                    const MFDisplayModel &displayModel,
                                                    const QString &relativePathPrefix, const QString &src, int width,
                                                    int height, int percent)
{
    const QString key =
        QStringLiteral("%1\n%2\n%3 %4 %5")
            .arg(relativePathPrefix, src, QString::number(width), QString::number(height), QString::number(percent));
    const auto known = m_bitmaps.constFind(key);
    if (known != m_bitmaps.constEnd())
        return *known;
    if (m_exhausted)
        return QSharedPointer<MFBitmap>();

    QSharedPointer<MFBitmap> bitmap =
        MFXmlUtils::createBitmap(graphicFactory, displayModel, relativePathPrefix, src, width, height, percent);
    const qint64 bytes = bitmap ? 4 * qint64(bitmap->getWidth()) * qint64(bitmap->getHeight()) : 0;
    if (bytes > MAX_DECODED_BYTES - m_decodedBytes) {
        m_exhausted = true;
        qCWarning(lcMapsforge).nospace().noquote()
            << "render theme " << m_themeName << ": its images take more than " << MAX_DECODED_BYTES
            << " bytes, the further ones are left out, the first one is: " << src;
        return QSharedPointer<MFBitmap>();
    }
    m_decodedBytes += bytes;
    m_bitmaps.insert(key, bitmap);
    return bitmap;
}
