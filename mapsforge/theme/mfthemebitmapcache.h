#pragma once

#include <QHash>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

class MFBitmap;
class MFDisplayModel;
class MFGraphicFactory;
class MFWorkBudget;

/// The images of one render theme's instructions (the "src" of areas, lines, symbols and line
/// symbols) and the textures of its lines scaled to their stroke widths: each image source is
/// read once per size asked for, each texture scaled once per image and side, and shared by
/// every instruction that asks for it; all of them together hold at most one budget of decoded
/// bytes. Themes come from outside, and one small image may be asked for at 4096 x 4096 by
/// thousands of instructions: past the budget an instruction gets no image, with one warning
/// for the theme.
///
/// Images are made on the first ask and kept, as is a failure to load one, for as long as the
/// theme's instructions hold the cache. An ask made for a tile job (with the job's budget of
/// work) makes nothing new once the job has spent its bytes of images, and counts what it makes
/// there; the instruction asks again at its next job. A cache belongs to the thread of its
/// theme and takes no lock.
class MFThemeBitmapCache
{
public:
    /// Decoded bytes (4 a pixel) the images of one theme may hold together.
    static constexpr qint64 MAX_DECODED_BYTES = 256 * 1024 * 1024;

    /// The name of the theme is used only in the warning.
    explicit MFThemeBitmapCache(const QString &themeName);

    /// The image of the source at the size asked for, as MFXmlUtils::createBitmap gives it;
    /// null for an image that cannot be loaded, and for every image not loaded yet once the
    /// images loaded have come to the budget (the one that went beyond it is dropped). With a
    /// job's budget: null, with deferred set, when the job may decode no more.
    QSharedPointer<MFBitmap> bitmap(MFGraphicFactory &graphicFactory, const MFDisplayModel &displayModel,
                                    const QString &relativePathPrefix, const QString &src, int width, int height,
                                    int percent, MFWorkBudget *budget = nullptr, bool *deferred = nullptr);
    /// The image, one the cache gave, scaled to fit a square of side pixels keeping its aspect
    /// (as a line's pen scales its texture), within the same budget; the image itself for a
    /// side below one pixel or a size it has already. Null as bitmap answers null.
    QSharedPointer<MFBitmap> strokeTexture(MFGraphicFactory &graphicFactory, const QSharedPointer<MFBitmap> &image,
                                           int side, MFWorkBudget *budget = nullptr, bool *deferred = nullptr);

private:
    /// Whether the bytes of an image to keep fit the theme's budget; else the first time the
    /// warning naming what.
    bool fits(qint64 bytes, const QString &what);

    QString m_themeName;
    /// Bytes the images kept take, counted as 4 a pixel.
    qint64 m_decodedBytes = 0;
    /// Whether an image went beyond the budget.
    bool m_exhausted = false;
    /// By the theme folder, source and size; null for a source that gave no image.
    QHash<QString, QSharedPointer<MFBitmap>> m_bitmaps;
    /// By image and side.
    QHash<QPair<const MFBitmap *, int>, QSharedPointer<MFBitmap>> m_textures;
};
