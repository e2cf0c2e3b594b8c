#include "mapsforge/graphics/mfsymbolcontainer.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfmatrix.h"
#include "mapsforge/graphics/mfpixelutils.h"

MFSymbolContainer::MFSymbolContainer(const MFPoint &position, MFDisplay display, int priority,
                                     const QSharedPointer<MFBitmap> &symbol, float theta, bool alignCenter)
    : MFMapElementContainer(position, display, priority)
    , alignCenter(alignCenter)
    , symbol(symbol)
    , theta(theta)
{
    const double w = symbol->getWidth();
    const double h = symbol->getHeight();
    if (alignCenter) {
        boundary = MFRectangle(-w * 0.5, -h * 0.5, w * 0.5, h * 0.5);
    } else {
        boundary = MFRectangle(0, 0, w, h);
        if (theta != 0) {
            // The drawn bitmap: (0, 0, w, h) turned clockwise by theta about its top-left
            // corner at the anchor (y grows downwards).
            const double c = std::cos(double(theta));
            const double s = std::sin(double(theta));
            const double xs[] = {0, w * c, w * c - h * s, -h * s};
            const double ys[] = {0, w * s, w * s + h * c, h * c};
            boundaryAbsolute =
                MFRectangle(position.x + *std::min_element(xs, xs + 4), position.y + *std::min_element(ys, ys + 4),
                            position.x + *std::max_element(xs, xs + 4), position.y + *std::max_element(ys, ys + 4));
        }
    }
    symbol->incrementRefCount();
}

MFSymbolContainer::~MFSymbolContainer()
{
    symbol->decrementRefCount();
}

bool MFSymbolContainer::equals(const MFMapElementContainer *other) const
{
    if (!MFMapElementContainer::equals(other))
        return false;
    const auto *otherSymbol = dynamic_cast<const MFSymbolContainer *>(other);
    return otherSymbol && otherSymbol->symbol == symbol;
}

void MFSymbolContainer::draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin,
                             const QSharedPointer<MFMatrix> &matrix, MFFilter filter)
{
    matrix->reset();
    const float x = float(MFPixelUtils::tilePixel(xy.x - origin.x + boundary.left));
    const float y = float(MFPixelUtils::tilePixel(xy.y - origin.y + boundary.top));
    matrix->translate(x, y);
    if (theta != 0 && alignCenter)
        matrix->rotate(theta, float(-boundary.left), float(-boundary.top));
    else
        matrix->rotate(theta);
    canvas->drawBitmap(symbol, matrix, filter);
}

uint MFSymbolContainer::hashCode() const
{
    return 31u * MFMapElementContainer::hashCode() + uint(qHash(symbol.data()));
}
