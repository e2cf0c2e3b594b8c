#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFBitmap;
class QXmlStreamReader;

/// The instruction of the theme element "symbol": an image (raster or SVG) drawn as a label
/// at a point of interest or at the centre of a way. A symbol with an "id" is also the anchor
/// that captions naming it in "symbol-id" are placed beside.
///
/// The image is loaded at most once, by the first getBitmap: a caption's construction while
/// the theme is parsed, or the first render call. After a failure the symbol is never drawn
/// and never tried again. The image keeps the size it was loaded with at every zoom level.
/// Used by the one thread that parses and renders with its theme; no lock.
class MFSymbol : public MFRenderInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings.
    MFSymbol(const QSharedPointer<MFGraphicFactory> &graphicFactory, const QSharedPointer<MFDisplayModel> &displayModel,
             const QString &elementName, QXmlStreamReader *reader, const QString &relativePathPrefix);

    /// The image, loaded on the first call; null when there is none or it cannot be loaded.
    /// Asked for a tile job (budget) that may make no more images, null until a later call.
    QSharedPointer<MFBitmap> getBitmap(MFWorkBudget *budget = nullptr);
    /// The attribute "id"; null when the element had none.
    QString getId() const { return m_id; }

    /// Gives up the bitmap's use count when there is a bitmap.
    void destroy() override;
    /// The image as a symbol label centred on the point.
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// The image as a symbol label at the way's centre.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);

    QSharedPointer<MFBitmap> m_bitmap;
    bool m_bitmapInvalid = false;
    MFDisplay m_display = MFDisplay::IFSPACE;
    QString m_id;
    int m_priority = 0;
    QString m_relativePathPrefix;
    QString m_src;
};
