#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/graphics/mfmapelementcontainer.h"

class MFPaint;

/// A text written along a straight piece of a way, from position to end; the canvas
/// centres it on that line and turns it to the line's direction. The halo paint, when there
/// is one, is drawn under the fill paint.
///
/// The box is the rectangle spanned by the two ends, grown by half the text height above
/// and below. It is kept both relative to the anchor and absolute, so that a vertical piece,
/// whose box has no width, keeps the same box when the base rebuilds it.
class MFWayTextContainer : public MFMapElementContainer
{
public:
    /// paintFront must not be null; paintBack may be.
    MFWayTextContainer(const MFPoint &start, const MFPoint &end, MFDisplay display, int priority, const QString &text,
                       const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                       double textHeight);

    /// Both ends relative to the tile, rounded down to whole pixels; the paints' colours pass
    /// through the filter while drawing and are restored afterwards.
    void draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin, const QSharedPointer<MFMatrix> &matrix,
              MFFilter filter) override;

    MFPoint getEnd() const { return end; }
    QString getText() const { return text; }
    QSharedPointer<MFPaint> getPaintFront() const { return paintFront; }
    QSharedPointer<MFPaint> getPaintBack() const { return paintBack; }

protected:
    QSharedPointer<MFPaint> paintFront;
    QSharedPointer<MFPaint> paintBack;
    QString text;
    MFPoint end;
};
