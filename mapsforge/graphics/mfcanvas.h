#pragma once

#include <QSharedPointer>

#include "mapsforge/core/mfdimension.h"
#include "mapsforge/graphics/mfgraphiccontext.h"

class MFBitmap;

/// A graphic context bound to the bitmap it draws into. Drawing goes into the bitmap set
/// last until another one is set or the canvas is destroyed.
class MFCanvas : public MFGraphicContext
{
public:
    /// Ends painting and releases the bitmap.
    virtual void destroy() = 0;
    virtual MFDimension getDimension() = 0;
    /// 0 when no bitmap is set.
    virtual int getHeight() = 0;
    /// 0 when no bitmap is set.
    virtual int getWidth() = 0;
    virtual void setBitmap(const QSharedPointer<MFBitmap> &bitmap) = 0;
};
