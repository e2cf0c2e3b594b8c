#include "mapsforge/theme/mfthemebitmapcache.h"

#include <QSize>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/render/mfworkbudget.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

qint64 imageBytes(const QSharedPointer<MFBitmap> &bitmap)
{
    return bitmap ? 4 * qint64(bitmap->getWidth()) * qint64(bitmap->getHeight()) : 0;
}

// Whether the job may make another image; else deferred is set.
bool jobMayMake(MFWorkBudget *budget, bool *deferred)
{
    if (!budget || !budget->isSpent(MFWorkBudget::IMAGE_BYTES))
        return true;
    if (deferred)
        *deferred = true;
    return false;
}

// Whether the job may keep the image it made (counted in its budget); else deferred is set.
bool jobMayKeep(MFWorkBudget *budget, qint64 bytes, bool *deferred)
{
    if (!budget || budget->take(MFWorkBudget::IMAGE_BYTES, bytes))
        return true;
    if (deferred)
        *deferred = true;
    return false;
}

} // namespace

MFThemeBitmapCache::MFThemeBitmapCache(const QString &themeName)
    : m_themeName(themeName)
{
}

bool MFThemeBitmapCache::fits(qint64 bytes, const QString &what)
{
    if (bytes <= MAX_DECODED_BYTES - m_decodedBytes)
        return true;
    m_exhausted = true;
    qCWarning(lcMapsforge).nospace().noquote()
        << "render theme " << m_themeName << ": its images take more than " << MAX_DECODED_BYTES
        << " bytes, the further ones are left out, the first one is: " << what;
    return false;
}

QSharedPointer<MFBitmap> MFThemeBitmapCache::bitmap(MFGraphicFactory &graphicFactory,
                                                    const MFDisplayModel &displayModel,
                                                    const QString &relativePathPrefix, const QString &src, int width,
                                                    int height, int percent, MFWorkBudget *budget, bool *deferred)
{
    const QString key =
        QStringLiteral("%1\n%2\n%3 %4 %5")
            .arg(relativePathPrefix, src, QString::number(width), QString::number(height), QString::number(percent));
    const auto known = m_bitmaps.constFind(key);
    if (known != m_bitmaps.constEnd())
        return *known;
    if (m_exhausted || !jobMayMake(budget, deferred))
        return QSharedPointer<MFBitmap>();

    QSharedPointer<MFBitmap> bitmap =
        MFXmlUtils::createBitmap(graphicFactory, displayModel, relativePathPrefix, src, width, height, percent);
    const qint64 bytes = imageBytes(bitmap);
    if (!fits(bytes, src))
        return QSharedPointer<MFBitmap>();
    m_decodedBytes += bytes;
    m_bitmaps.insert(key, bitmap);
    return jobMayKeep(budget, bytes, deferred) ? bitmap : QSharedPointer<MFBitmap>();
}

QSharedPointer<MFBitmap> MFThemeBitmapCache::strokeTexture(MFGraphicFactory &graphicFactory,
                                                           const QSharedPointer<MFBitmap> &image, int side,
                                                           MFWorkBudget *budget, bool *deferred)
{
    if (!image || side < 1)
        return image;
    // The size the pen would scale the image to (QImage::scaled with Qt::KeepAspectRatio).
    QSize size = QSize(image->getWidth(), image->getHeight()).scaled(side, side, Qt::KeepAspectRatio);
    size = QSize(qMax(size.width(), 1), qMax(size.height(), 1));
    if (size == QSize(image->getWidth(), image->getHeight()))
        return image;
    const QPair<const MFBitmap *, int> key(image.data(), side);
    const auto known = m_textures.constFind(key);
    if (known != m_textures.constEnd())
        return *known;
    if (m_exhausted || !jobMayMake(budget, deferred))
        return QSharedPointer<MFBitmap>();
    const qint64 bytes = 4 * qint64(size.width()) * size.height();
    if (!fits(bytes, QStringLiteral("a line texture of %1 x %2 pixels").arg(size.width()).arg(size.height())))
        return QSharedPointer<MFBitmap>();
    const QSharedPointer<MFBitmap> texture = graphicFactory.createScaledBitmap(image, size.width(), size.height());
    m_decodedBytes += bytes;
    m_textures.insert(key, texture);
    return jobMayKeep(budget, bytes, deferred) ? texture : QSharedPointer<MFBitmap>();
}
