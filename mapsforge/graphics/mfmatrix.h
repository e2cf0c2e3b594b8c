#pragma once

/// A 2D transformation. Each operation acts in the coordinate system already set up (it is
/// applied before the existing transformation); angles are in radians.
class MFMatrix
{
public:
    virtual ~MFMatrix() = default;

    /// Back to the identity.
    virtual void reset() = 0;
    virtual void rotate(float angle) = 0;
    virtual void rotate(float angle, float pivotX, float pivotY) = 0;
    virtual void scale(float scaleX, float scaleY) = 0;
    virtual void scale(float scaleX, float scaleY, float pivotX, float pivotY) = 0;
    virtual void translate(float translateX, float translateY) = 0;
};
