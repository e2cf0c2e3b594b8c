#pragma once

#include <QSharedPointer>

#include "mapsforge/graphics/mfmapelementcontainer.h"

class MFBitmap;

/// A symbol bitmap as a label: a POI or area symbol, or one symbol of a row along a way.
///
/// Centred symbols have their box centred on the anchor; others have the anchor as the
/// top-left corner of the bitmap. theta turns the bitmap clockwise on screen, about its
/// centre when centred, else about its top-left corner. A turned symbol that is not centred
/// keeps the unturned box for drawing (the bitmap's corner) but clashes and crosses tile
/// borders with the box of its turned bitmap, so that what is tested is what is drawn.
///
/// Two symbols are equal when the base says so and they draw the same bitmap object.
class MFSymbolContainer : public MFMapElementContainer
{
public:
    /// symbol must not be null.
    MFSymbolContainer(const MFPoint &position, MFDisplay display, int priority, const QSharedPointer<MFBitmap> &symbol,
                      float theta = 0, bool alignCenter = false);
    ~MFSymbolContainer() override;

    bool equals(const MFMapElementContainer *other) const override;
    /// Translates the matrix to the bitmap's corner on the tile (rounded down to whole
    /// pixels), turns it by theta and draws the bitmap through it.
    void draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin, const QSharedPointer<MFMatrix> &matrix,
              MFFilter filter) override;
    /// 31 x the base's hash + the identity hash of the bitmap.
    uint hashCode() const override;

    QSharedPointer<MFBitmap> getSymbol() const { return symbol; }
    float getTheta() const { return theta; }
    bool isAlignCenter() const { return alignCenter; }

protected:
    bool alignCenter;
    QSharedPointer<MFBitmap> symbol;
    float theta;
};
