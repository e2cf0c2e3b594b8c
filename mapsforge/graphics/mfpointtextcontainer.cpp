#include "mapsforge/graphics/mfpointtextcontainer.h"

#include <QHash>

#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"

MFPointTextContainer::MFPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                                           const QSharedPointer<MFPaint> &paintFront,
                                           const QSharedPointer<MFPaint> &paintBack,
                                           const QSharedPointer<MFSymbolContainer> &symbolContainer,
                                           MFPosition position, int maxTextWidth)
    : MFMapElementContainer(xy, display, priority)
    , isVisible(!paintFront->isTransparent() || (paintBack && !paintBack->isTransparent()))
    , maxTextWidth(maxTextWidth)
    , paintBack(paintBack)
    , paintFront(paintFront)
    , position(position)
    , symbolContainer(symbolContainer)
    , text(text)
    , textHeight(measuringPaint()->getTextHeight(text))
    , textWidth(measuringPaint()->getTextWidth(text))
{
}

bool MFPointTextContainer::equals(const MFMapElementContainer *other) const
{
    if (!MFMapElementContainer::equals(other))
        return false;
    const auto *otherText = dynamic_cast<const MFPointTextContainer *>(other);
    return otherText && text == otherText->text;
}

bool MFPointTextContainer::clashesWith(const QSharedPointer<MFMapElementContainer> &other)
{
    if (MFMapElementContainer::clashesWith(other))
        return true;
    const auto *otherText = dynamic_cast<const MFPointTextContainer *>(other.data());
    return otherText && text == otherText->text
           && getPosition().distance(otherText->getPosition()) < SAME_TEXT_DISTANCE;
}

uint MFPointTextContainer::hashCode() const
{
    return 31u * quint32(MFMapElementContainer::hashCode()) + quint32(qHash(text, 0));
}

QSharedPointer<MFPaint> MFPointTextContainer::measuringPaint() const
{
    return paintBack ? paintBack : paintFront;
}
