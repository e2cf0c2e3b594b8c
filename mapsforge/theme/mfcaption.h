#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mftextinstruction.h"

class MFBitmap;
class MFSymbol;
class QXmlStreamReader;

/// The instruction of the theme element "caption": the value of one tag written as a label
/// at a point of interest or at the centre of a way, optionally beside a symbol of the theme.
///
/// A caption naming a symbol ("symbol-id") that stands earlier in the theme takes that
/// symbol's image during construction and is placed beside it: "position" (default below)
/// says on which side, and the offsets are half the image plus a gap. Its text size and its
/// offset "dy" follow the text factor of each zoom level. Used by the one thread of its
/// theme; no lock.
class MFCaption : public MFTextInstruction
{
public:
    /// Reads the attributes of the start element the reader stands on; the element name is
    /// used only in warnings. The symbols are those with an id that the theme parser has met
    /// so far; they are read only here.
    MFCaption(const QSharedPointer<MFGraphicFactory> &graphicFactory,
              const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName, QXmlStreamReader *reader,
              const QHash<QString, QSharedPointer<MFSymbol>> &symbols);

    /// The text of the point's tag as a caption anchored at the point.
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// The text of the way's tag as a caption at the way's centre.
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override;
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override;
    /// Stores the paints with the text size and the offset for the zoom level.
    void scaleTextSize(float scaleFactor, int zoomLevel) override;

private:
    void extractValues(const QString &elementName, QXmlStreamReader *reader);
    /// The horizontal and vertical offset of the text from its anchor at the zoom level:
    /// beside the symbol's image when there is one, else only "dy".
    MFPoint offsets(int zoomLevel) const;

    /// "position" when not given: below with a symbol, centred without.
    static const int POSITION_NOT_GIVEN = 10;
    static const float GAP_DEFAULT;

    QSharedPointer<MFBitmap> m_bitmap;
    int m_position = POSITION_NOT_GIVEN;
    QString m_symbolId;
    float m_gap;
    int m_maxTextWidth = 0;
};
