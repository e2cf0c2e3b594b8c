#include "mapsforge/graphics/qmfmatrix.h"

void QMFMatrix::reset()
{
    m_transform.reset();
}

void QMFMatrix::rotate(float angle)
{
    m_transform.rotateRadians(angle);
}

void QMFMatrix::rotate(float angle, float pivotX, float pivotY)
{
    m_transform.translate(pivotX, pivotY);
    m_transform.rotateRadians(angle);
    m_transform.translate(-pivotX, -pivotY);
}

void QMFMatrix::scale(float scaleX, float scaleY)
{
    m_transform.scale(scaleX, scaleY);
}

void QMFMatrix::scale(float scaleX, float scaleY, float pivotX, float pivotY)
{
    m_transform.translate(pivotX, pivotY);
    m_transform.scale(scaleX, scaleY);
    m_transform.translate(-pivotX, -pivotY);
}

void QMFMatrix::translate(float translateX, float translateY)
{
    m_transform.translate(translateX, translateY);
}
