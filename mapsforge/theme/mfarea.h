#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFBitmap;
class MFPaint;
class QXmlStreamReader;

/// The instruction of the theme element "area": fills a way and outlines it, the fill
/// optionally carrying a repeated bitmap pattern.
///
/// The outline width follows the zoom scaling (unless "scale" is "none") through per-zoom
/// copies of the outline paint; the fill is never scaled. The pattern is loaded at most once,
/// on the first way, and its shift is set to the way's upper-left tile on every way, so that
/// the pattern continues across tile borders. Used by the one thread of its theme; no lock.
class MFArea : public MFRenderInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings.
    MFArea(const QSharedPointer<MFGraphicFactory> &graphicFactory, const QSharedPointer<MFDisplayModel> &displayModel,
           const QString &elementName, QXmlStreamReader *reader, int level, const QString &relativePathPrefix);

    void destroy() override;
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// The way with the fill and the outline of the job's zoom level, at the area's level.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    /// Stores a copy of the outline paint with the width for the zoom level.
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    bool drawsShape() const override { return true; }
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

    /// The drawing level the theme parser handed out.
    int getLevel() const { return m_level; }

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);

    bool m_bitmapInvalid = false;
    QSharedPointer<MFPaint> m_fill;
    int m_level;
    QString m_relativePathPrefix;
    QSharedPointer<MFBitmap> m_shaderBitmap;
    QString m_src;
    QSharedPointer<MFPaint> m_stroke;
    QHash<int, QSharedPointer<MFPaint>> m_strokes;
    float m_strokeWidth = 0;
    MFScale m_scale = MFScale::STROKE;
};
