#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFBitmap;
class QXmlStreamReader;

/// The instruction of the theme element "lineSymbol": a bitmap (an arrow, a marker) placed
/// along a way, once or repeatedly, as labels of the tile.
///
/// Only the sideways offset follows the zoom scaling; the bitmap size, the repeat gap and the
/// repeat start keep their parsed pixel values. The bitmap is loaded at most once, at the
/// first way drawn; after a failure the instruction draws nothing for good. Used by the one
/// thread of its theme; no lock.
class MFLineSymbol : public MFRenderInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings.
    MFLineSymbol(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                 const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                 QXmlStreamReader *reader, const QString &relativePathPrefix);

    /// Gives up the bitmap's use count when there is a bitmap.
    void destroy() override;
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// Hands the bitmap with its placement along the way to the callback.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    /// Stores the offset for the zoom level.
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);

    bool m_alignCenter = false;
    QSharedPointer<MFBitmap> m_bitmap;
    bool m_bitmapInvalid = false;
    MFDisplay m_display = MFDisplay::IFSPACE;
    float m_dy = 0;
    QHash<int, float> m_dyScaled;
    int m_priority = 0;
    QString m_relativePathPrefix;
    bool m_repeat = false;
    float m_repeatGap;
    float m_repeatStart;
    bool m_rotate = true;
    QString m_src;
    MFScale m_scale = MFScale::STROKE;
};
