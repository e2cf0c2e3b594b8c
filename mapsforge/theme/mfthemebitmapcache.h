#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

class MFBitmap;
class MFDisplayModel;
class MFGraphicFactory;

/// The images of one render theme's instructions (the "src" of areas, lines, symbols and line
/// symbols): each image source is read once per size asked for and shared by every instruction
/// that names it at that size, and all of them together hold at most one budget of decoded
/// bytes. Themes come from outside, and one small image may be asked for at 4096 x 4096 by
/// thousands of instructions: past the budget an instruction gets no image, with one warning
/// for the theme.
///
/// Images are loaded by MFXmlUtils::createBitmap on the first ask and kept, as is a failure to
/// load one, for as long as the theme's instructions hold the cache. A cache belongs to the
/// thread of its theme and takes no lock.
class MFThemeBitmapCache
{
public:
    /// Decoded bytes (4 a pixel) the images of one theme may hold together.
    static constexpr qint64 MAX_DECODED_BYTES = 256 * 1024 * 1024;

    /// The name of the theme is used only in the warning.
    explicit MFThemeBitmapCache(const QString &themeName);

    /// The image of the source at the size asked for, as MFXmlUtils::createBitmap gives it;
    /// null for an image that cannot be loaded, and for every image not loaded yet once the
    /// images loaded have come to the budget (the one that went beyond it is dropped).
    QSharedPointer<MFBitmap> bitmap(MFGraphicFactory &graphicFactory, const MFDisplayModel &displayModel,
                                    const QString &relativePathPrefix, const QString &src, int width, int height,
                                    int percent);

private:
    QString m_themeName;
    /// Bytes the images kept take, counted as 4 a pixel.
    qint64 m_decodedBytes = 0;
    /// Whether an image went beyond the budget.
    bool m_exhausted = false;
    /// By the theme folder, source and size; null for a source that gave no image.
    QHash<QString, QSharedPointer<MFBitmap>> m_bitmaps;
};
