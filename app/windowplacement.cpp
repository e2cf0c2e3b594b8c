#include "app/windowplacement.h"

#include <algorithm>

namespace WindowPlacement {

namespace {

// A screen's area that the client area may take: its available area without the frame.
QRect clientArea(const QRect &availableArea)
{
    const QRect area = availableArea.marginsRemoved(frameAllowance());
    return area.isValid() ? area : availableArea;
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QRect fitInto(QRect window, const QRect &area)
{
    window.setWidth(std::min(window.width(), area.width()));
    window.setHeight(std::min(window.height(), area.height()));
    window.moveLeft(std::clamp(window.left(), area.left(), area.right() - window.width() + 1));
    window.moveTop(std::clamp(window.top(), area.top(), area.bottom() - window.height() + 1));
    return window;
}

QRect centredIn(const QSize &size, const QRect &area)
{
    QRect window(QPoint(0, 0), size);
    window.moveCenter(area.center());
    return fitInto(window, area);
}

} // namespace

QMargins frameAllowance()
{
    return QMargins(4, 40, 4, 4);
}

QSize defaultSize(const QRect &availableArea)
{
    return clientArea(availableArea).size() * 4 / 5;
}

QRect place(const QPoint &storedPos, const QSize &storedSize, const QList<QRect> &availableAreas)
{
    const bool stored = !storedSize.isEmpty();
    if (availableAreas.isEmpty())
        return stored ? QRect(storedPos, storedSize) : QRect(QPoint(0, 0), defaultSize(QRect(0, 0, 1280, 800)));

    const QRect primary = clientArea(availableAreas.first());
    if (!stored)
        return centredIn(defaultSize(availableAreas.first()), primary);

    const QRect window(storedPos, storedSize);
    qint64 best = 0;
    QRect bestArea;
    for (const QRect &available : availableAreas) {
        const qint64 shared = overlap(window, available);
        if (shared > best) {
            best = shared;
            bestArea = clientArea(available);
        }
    }
    if (best == 0)
        return centredIn(storedSize, primary);
    return fitInto(window, bestArea);
}

} // namespace WindowPlacement
