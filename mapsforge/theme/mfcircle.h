#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFPaint;
class QXmlStreamReader;

/// The instruction of the theme element "circle": a filled and outlined circle around a point
/// of interest.
///
/// Without "scale-radius" the radius and the outline width are the same at every zoom level;
/// with it both follow the zoom scaling through per-zoom tables, and a zoom level that was
/// never scaled draws a circle of radius 0. Used by the one thread of its theme; no lock.
class MFCircle : public MFRenderInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings. A circle without "radius" or "r" is logged and has radius 0.
    MFCircle(const QSharedPointer<MFGraphicFactory> &graphicFactory, const QSharedPointer<MFDisplayModel> &displayModel,
             const QString &elementName, QXmlStreamReader *reader, int level);

    void destroy() override;
    /// The circle of the job's zoom level around the point, at the circle's level.
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    /// With "scale-radius", stores the radius and a copy of the outline paint for the zoom level.
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    bool drawsShape() const override { return true; }
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

    /// The drawing level the theme parser handed out.
    int getLevel() const { return m_level; }

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);

    QSharedPointer<MFPaint> m_fill;
    int m_level;
    float m_radius = 0;
    float m_renderRadius = 0;
    QHash<int, float> m_renderRadiusScaled;
    bool m_scaleRadius = false;
    QSharedPointer<MFPaint> m_stroke;
    QHash<int, QSharedPointer<MFPaint>> m_strokes;
    float m_strokeWidth = 0;
};
