#pragma once

#include <QImage>

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/qmftextmemo.h"

/// The graphic factory on Qt: every bitmap is a QImage inside a Qt bitmap class, paints,
/// paths and matrices hold Qt's pen, brush, font, painter path and transform. Apart from
/// the resource root it keeps only the text memo its paints share (so one budget of memo
/// bytes for the theme of a provider thread and all its paints); one is made per renderer.
///
/// Theme images are read only from inside the resource root (see MFGraphicFactory), and
/// pictures from outside are bounded in bytes and pixels.
class QMFGraphicFactory : public MFGraphicFactory
{
public:
    /// SVG documents larger than this are not rendered.
    static constexpr qint64 MAX_SVG_BYTES = 16 * 1024 * 1024;

    /// A null image, logged, when the buffer does not hold all rows.
    QSharedPointer<MFHillshadingBitmap> createMonoBitmap(int width, int height, const QByteArray &buffer, int padding,
                                                         const MFBoundingBox &area) override;
    QSharedPointer<MFBitmap> createBitmap(int width, int height, bool isTransparent) override;
    QSharedPointer<MFCanvas> createCanvas() override;
    int createColor(MFColor color) override;
    int createColor(int alpha, int red, int green, int blue) override;
    QSharedPointer<MFMatrix> createMatrix() override;
    QSharedPointer<MFPaint> createPaint() override;
    QSharedPointer<MFPaint> createPaint(const QSharedPointer<MFPaint> &paint) override;
    QSharedPointer<MFPath> createPath() override;
    QSharedPointer<MFPointTextContainer>
    createPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                             const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                             const QSharedPointer<MFSymbolContainer> &symbolContainer, MFPosition position,
                             int maxTextWidth) override;
    QSharedPointer<MFBitmap> createResourceBitmap(QIODevice *stream, float scaleFactor, int width, int height,
                                                  int percent, int hash) override;
    QSharedPointer<MFBitmap> createScaledBitmap(const QSharedPointer<MFBitmap> &bitmap, int width, int height) override;
    QSharedPointer<MFTileBitmap> createTileBitmap(QIODevice *stream, int tileSize, bool isTransparent) override;
    QSharedPointer<MFTileBitmap> createTileBitmap(int tileSize, bool isTransparent) override;
    QFile *findResourceFile(const QString &relativePathPrefix, const QString &src) override;
    QSharedPointer<MFBitmap> renderSvg(QIODevice *stream, float scaleFactor, int width, int height, int percent,
                                       int hash) override;

    /// The memo of the texts the factory's paints measured, outlined and drew.
    const QSharedPointer<QMFTextMemo> &textMemo() const { return m_textMemo; }

    /// Qt's colour of the name as ARGB; an unknown value is logged and gives black.
    static int namedColor(MFColor color);
    /// Whether the SVG document refers to nothing but itself and embedded data; false, logged
    /// with the source, for any other reference, for a document that is not well-formed, and
    /// for embedded images (in embedded documents too) that declare more pixels in all than
    /// one image of MAX_IMAGE_SIDE x MAX_IMAGE_SIDE.
    static bool refersOnlyToItself(const QByteArray &svg, const QString &source);
    /// The SVG of the stream rendered into a transparent ARGB32 image. With no size asked
    /// for, every SVG covers the area of a 20 x 20 pixel square times the square of the
    /// scale factor, whatever its drawing size. Null, logged, for an invalid or too large
    /// document or size.
    ///
    /// SVG symbols come from themes that may have been downloaded, and Qt draws an "image"
    /// element that names a file by path: an SVG with any "href" that is not a "data:" URI or
    /// a fragment "#..." is logged with its source and gives a null image, as a missing one.
    static QImage renderSvgToImage(QIODevice *stream, float scaleFactor, int width, int height, int percent);

private:
    QSharedPointer<QMFTextMemo> m_textMemo = QSharedPointer<QMFTextMemo>::create();
};
