#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mftextinstruction.h"

class QXmlStreamReader;

/// The instruction of the theme element "pathText": the value of one tag of a way written
/// along the way, at the distance "dy" beside it and repeated along it.
///
/// The text size follows the text factor of each zoom level; the distance follows the stroke
/// factor (unless "scale" is "none"), so that it grows with the lines it runs beside. Used
/// by the one thread of its theme; no lock.
class MFPathText : public MFTextInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings.
    MFPathText(const QSharedPointer<MFGraphicFactory> &graphicFactory,
               const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
               QXmlStreamReader *reader);

    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// The text of the way's tag, handed on with its placement along the way.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    /// Stores the distance from the way for the zoom level.
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    /// Stores the paints with the text size for the zoom level.
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);

    bool m_repeat = true;
    float m_repeatGap;
    float m_repeatStart;
    bool m_rotate = true;
    MFScale m_scale = MFScale::STROKE;
};
