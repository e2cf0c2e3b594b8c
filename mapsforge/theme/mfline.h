#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFBitmap;
class MFPaint;
class QXmlStreamReader;

/// The instruction of the theme element "line": strokes a way with one paint at one drawing
/// level, optionally dashed, textured with a bitmap and shifted sideways by "dy".
///
/// The parsed width reaches paints only through scaleStrokeWidth, which stores one copy of
/// the stroke paint and one offset per zoom level ("scale": "none" keeps both unscaled, "all"
/// scales the dash lengths too); rendering a way creates no paint. A "stroke-dasharray" whose
/// lengths are not all finite numbers of at least 0 (not all 0) is left out with a warning: the
/// line is solid. The texture bitmap is looked for once, at the first way, and scaled to the
/// stroke width of each zoom level's paint once. Used by the one thread of its theme; no lock.
class MFLine : public MFRenderInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings.
    MFLine(const QSharedPointer<MFGraphicFactory> &graphicFactory, const QSharedPointer<MFDisplayModel> &displayModel,
           const QString &elementName, QXmlStreamReader *reader, int level, const QString &relativePathPrefix);

    void destroy() override;
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// The way with the paint and offset of the job's zoom level, at the line's level.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    /// Stores a scaled copy of the stroke paint and the scaled offset for the zoom level.
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    bool drawsShape() const override { return true; }
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

    /// The paint stored for the zoom level, or the paint as parsed when there is none.
    QSharedPointer<MFPaint> getStrokePaint(int zoomLevel) const;

    /// The drawing level the theme parser handed out.
    int getLevel() const { return m_level; }

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);
    /// The lengths of "stroke-dasharray" (each within its range of the theme's table) times the
    /// display scale factor; empty, with a warning, when one of them is no number, below 0 or
    /// not finite, or all are 0.
    QVector<double> readDashArray(const QString &value) const;

    /// The texture for the paint of the zoom level: the bitmap scaled to the paint's stroke
    /// width through the theme's bitmap cache (within its budget), made once per level and
    /// paint; the bitmap itself without a cache, for the paint to scale.
    QSharedPointer<MFBitmap> strokeTexture(const QSharedPointer<MFPaint> &paint, int zoomLevel, MFWorkBudget *budget);

    bool m_bitmapCreated = false;
    float m_dy = 0;
    QHash<int, float> m_dyScaled;
    int m_level;
    QString m_relativePathPrefix;
    QSharedPointer<MFBitmap> m_shaderBitmap;
    /// By zoom level, for the paint of that level; null when it got none.
    QHash<int, QSharedPointer<MFBitmap>> m_textures;
    QString m_src;
    QSharedPointer<MFPaint> m_stroke;
    QHash<int, QSharedPointer<MFPaint>> m_strokes;
    float m_strokeWidth = 0;
    MFScale m_scale = MFScale::STROKE;
    QVector<double> m_strokeDasharray;
};
