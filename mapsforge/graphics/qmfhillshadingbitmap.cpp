#include "mapsforge/graphics/qmfhillshadingbitmap.h"

QMFHillshadingBitmap::QMFHillshadingBitmap(const QImage &image, int padding, const MFBoundingBox &area)
    : m_padding(padding)
    , m_area(area)
    , m_inner(new QMFBitmap(image))
{
}
