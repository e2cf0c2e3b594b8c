#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mfposition.h"

class MFPaint;
class MFSymbolContainer;

/// A text label at a point: the caption of a POI or an area, placed around its anchor by
/// its position, with an optional halo paint drawn under the text, and wrapped onto several
/// lines when it is wider than the display model's maximum text width.
///
/// This part measures the text and holds the clash rules; the box and the drawing come with
/// the implementation that knows the font (made by the graphic factory). The text is measured
/// with the back paint when there is one, else with the front paint.
class MFPointTextContainer : public MFMapElementContainer
{
public:
    /// Anchors closer than this clash when their texts are equal, whatever their boxes.
    static constexpr double SAME_TEXT_DISTANCE = 50.0;

    /// paintFront must not be null; paintBack and symbolContainer may be.
    MFPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                         const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                         const QSharedPointer<MFSymbolContainer> &symbolContainer, MFPosition position,
                         int maxTextWidth);

    /// The base's equality and the same text (case-sensitive); false for other kinds.
    bool equals(const MFMapElementContainer *other) const override;
    /// The base's clash test, or another point text with the same text (case-sensitive)
    /// whose anchor is closer than SAME_TEXT_DISTANCE, so that one name is not written
    /// twice side by side even by labels that are always shown.
    bool clashesWith(const QSharedPointer<MFMapElementContainer> &other) override;
    bool hasOwnClashRule() const override { return true; }
    /// 31 x the base's hash + the hash of the text.
    uint hashCode() const override;

    QString getText() const { return text; }
    int getTextWidth() const { return textWidth; }
    int getTextHeight() const { return textHeight; }
    /// The symbol this caption belongs to, or null; kept for the renderer.
    QSharedPointer<MFSymbolContainer> getSymbolContainer() const { return symbolContainer; }

protected:
    /// The measuring paint.
    QSharedPointer<MFPaint> measuringPaint() const;
    /// Whether the text needs more than one line.
    bool isWrapped() const { return textWidth > maxTextWidth; }

    /// The front paint is not transparent, or a back paint exists and is not.
    bool isVisible;
    int maxTextWidth;
    QSharedPointer<MFPaint> paintBack;
    QSharedPointer<MFPaint> paintFront;
    MFPosition position;
    QSharedPointer<MFSymbolContainer> symbolContainer;
    QString text;
    int textHeight;
    int textWidth;
};
