#include "mapsforge/render/mfrendertheme.h"

namespace {

/// Whether factor is new for the zoom level; remembers it.
bool takeNewFactor(QHash<qint16, float> &applied, float factor, int zoomLevel)
{
    const auto key = qint16(zoomLevel);
    const auto found = applied.constFind(key);
    if (found != applied.constEnd() && found.value() == factor)
        return false;
    applied.insert(key, factor);
    return true;
}

} // namespace

void MFRenderTheme::scaleStrokeWidth(float factor, int zoomLevel)
{
    takeNewFactor(strokeScales, factor, zoomLevel);
}

void MFRenderTheme::scaleTextSize(float factor, int zoomLevel)
{
    takeNewFactor(textScales, factor, zoomLevel);
}
