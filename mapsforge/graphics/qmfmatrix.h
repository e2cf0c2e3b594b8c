#pragma once

#include <QTransform>

#include "mapsforge/graphics/mfmatrix.h"

/// A matrix on a QTransform (identity when made). The pivot forms move the pivot to the
/// origin, rotate or scale, and move it back.
class QMFMatrix : public MFMatrix
{
public:
    void reset() override;
    void rotate(float angle) override;
    void rotate(float angle, float pivotX, float pivotY) override;
    void scale(float scaleX, float scaleY) override;
    void scale(float scaleX, float scaleY, float pivotX, float pivotY) override;
    void translate(float translateX, float translateY) override;

    const QTransform &getTransform() const { return m_transform; }

private:
    QTransform m_transform;
};
