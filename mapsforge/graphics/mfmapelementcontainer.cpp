#include "mapsforge/graphics/mfmapelementcontainer.h"

#include "mapsforge/graphics/mfgraphicutils.h"
#include "mapsforge/graphics/mfpaint.h"

MFMapElementContainer::MFMapElementContainer(const MFPoint &xy, MFDisplay display, int priority)
    : display(display)
    , priority(priority)
    , xy(xy)
{
}

int MFMapElementContainer::compareTo(const MFMapElementContainer &other) const
{
    if (priority < other.priority)
        return -1;
    if (priority > other.priority)
        return 1;
    return 0;
}

bool MFMapElementContainer::equals(const MFMapElementContainer *other) const
{
    if (this == other)
        return true;
    if (!other || priority != other->priority)
        return false;
    return xy.equals(other->xy);
}

bool MFMapElementContainer::intersects(const MFRectangle &rectangle)
{
    return getBoundaryAbsolute().intersects(rectangle);
}

bool MFMapElementContainer::clashesWith(const QSharedPointer<MFMapElementContainer> &other)
{
    if (!other || display == MFDisplay::ALWAYS || other->display == MFDisplay::ALWAYS)
        return false;
    return getBoundaryAbsolute().intersects(other->getBoundaryAbsolute());
}

uint MFMapElementContainer::hashCode() const
{
    return (quint32(xy.hashCode()) + 217u) * 31u + quint32(priority);
}

MFPoint MFMapElementContainer::getPosition() const
{
    return xy;
}

int MFMapElementContainer::getPriority() const
{
    return priority;
}

bool MFMapElementContainer::lowerPriority(const QSharedPointer<MFMapElementContainer> &a,
                                          const QSharedPointer<MFMapElementContainer> &b)
{
    return a->getPriority() < b->getPriority();
}

bool MFMapElementContainer::higherPriority(const QSharedPointer<MFMapElementContainer> &a,
                                           const QSharedPointer<MFMapElementContainer> &b)
{
    return a->getPriority() > b->getPriority();
}

void MFMapElementContainer::withFilteredColor(const QSharedPointer<MFPaint> &paint, MFFilter filter,
                                              const std::function<void()> &draw)
{
    if (filter == MFFilter::NONE) {
        draw();
        return;
    }
    const int color = paint->getColor();
    paint->setColor(MFGraphicUtils::filterColor(color, filter));
    draw();
    paint->setColor(color);
}

uint qHash(const QSharedPointer<MFMapElementContainer> &container, uint seed)
{
    return (container ? container->hashCode() : 0u) ^ seed;
}
