#include "mapsforge/graphics/qmfpath.h"

#include "mapsforge/core/mapsforgelogging.h"

void QMFPath::clear()
{
    m_path = QPainterPath();
}

void QMFPath::close()
{
    m_path.closeSubpath();
}

bool QMFPath::isEmpty() const
{
    return m_path.isEmpty();
}

void QMFPath::lineTo(float x, float y)
{
    m_path.lineTo(x, y);
}

void QMFPath::moveTo(float x, float y)
{
    m_path.moveTo(x, y);
}

void QMFPath::setFillRule(MFFillRule fillRule)
{
    switch (fillRule) {
    case MFFillRule::EVEN_ODD:
        m_path.setFillRule(Qt::OddEvenFill);
        return;
    case MFFillRule::NON_ZERO:
        m_path.setFillRule(Qt::WindingFill);
        return;
    }
    qCWarning(lcMapsforge).nospace() << "setFillRule(): unkown fillRule " << int(fillRule);
}
