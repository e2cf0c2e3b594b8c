#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/graphics/mfcolor.h"
#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mfposition.h"

class QFile;
class QIODevice;
class MFBitmap;
class MFCanvas;
class MFHillshadingBitmap;
class MFMatrix;
class MFPaint;
class MFPath;
class MFPointTextContainer;
class MFSymbolContainer;
class MFTileBitmap;

/// The maker of every graphics object of the renderer. A factory and what it makes belong
/// to the thread of the renderer that uses them.
///
/// The resource root bounds where theme images may be read from: findResourceFile answers
/// only for files inside it. Empty (the default) means the theme's own folder, the prefix
/// handed to findResourceFile; the owner of a theme unpacked from an archive sets the
/// archive's folder, so that images shared by several themes of one archive are found.
class MFGraphicFactory
{
public:
    virtual ~MFGraphicFactory() = default;

    /// An 8-bit grey bitmap of (width + 2 padding) x (height + 2 padding) filled row by row
    /// from the buffer, covering the area.
    virtual QSharedPointer<MFHillshadingBitmap> createMonoBitmap(int width, int height, const QByteArray &buffer,
                                                                 int padding, const MFBoundingBox &area) = 0;
    /// A transparent bitmap starts fully transparent.
    virtual QSharedPointer<MFBitmap> createBitmap(int width, int height, bool isTransparent) = 0;
    /// A canvas without a bitmap.
    virtual QSharedPointer<MFCanvas> createCanvas() = 0;
    /// The ARGB of the named colour; an unknown value is logged and gives black.
    virtual int createColor(MFColor color) = 0;
    /// The packed ARGB, each component taken modulo 256.
    virtual int createColor(int alpha, int red, int green, int blue) = 0;
    /// The identity.
    virtual QSharedPointer<MFMatrix> createMatrix() = 0;
    virtual QSharedPointer<MFPaint> createPaint() = 0;
    /// An independent copy of the paint (not null).
    virtual QSharedPointer<MFPaint> createPaint(const QSharedPointer<MFPaint> &paint) = 0;
    virtual QSharedPointer<MFPath> createPath() = 0;
    /// A caption at xy; paintBack and symbolContainer may be null. Texts wider than
    /// maxTextWidth are wrapped.
    virtual QSharedPointer<MFPointTextContainer>
    createPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                             const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                             const QSharedPointer<MFSymbolContainer> &symbolContainer, MFPosition position,
                             int maxTextWidth) = 0;
    /// A raster image read from the stream, sized by MFGraphicUtils::imageSize; the hash is
    /// not used.
    virtual QSharedPointer<MFBitmap> createResourceBitmap(QIODevice *stream, float scaleFactor, int width, int height,
                                                          int percent, int hash) = 0;
    /// A new image of the bitmap's picture smoothly scaled to width x height; null for a bitmap
    /// of no picture or a size below one pixel.
    virtual QSharedPointer<MFBitmap> createScaledBitmap(const QSharedPointer<MFBitmap> &bitmap, int width,
                                                        int height) = 0;
    /// A tile decoded from the stream.
    virtual QSharedPointer<MFTileBitmap> createTileBitmap(QIODevice *stream, int tileSize, bool isTransparent) = 0;
    /// A square tile.
    virtual QSharedPointer<MFTileBitmap> createTileBitmap(int tileSize, bool isTransparent) = 0;
    /// A new unopened file for prefix + separator + src when it exists inside the resource
    /// root, else null. The caller owns the file.
    virtual QFile *findResourceFile(const QString &relativePathPrefix, const QString &src) = 0;
    /// The SVG read from the stream, rendered at the size the arguments ask for; the hash is
    /// not used.
    virtual QSharedPointer<MFBitmap> renderSvg(QIODevice *stream, float scaleFactor, int width, int height, int percent,
                                               int hash) = 0;

    QString resourceRoot() const { return m_resourceRoot; }
    void setResourceRoot(const QString &root) { m_resourceRoot = root; }

private:
    QString m_resourceRoot;
};
