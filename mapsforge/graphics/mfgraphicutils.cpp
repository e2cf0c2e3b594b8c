#include "mapsforge/graphics/mfgraphicutils.h"

int MFGraphicUtils::getAlpha(int color)
{
    return int(quint32(color) >> 24);
}

QPair<double, double> MFGraphicUtils::imageSize(float picWidth, float picHeight, float scaleFactor, int width,
                                                int height, int percent)
{
    double bitmapWidth;
    double bitmapHeight;
    if (width != 0 && height != 0) {
        bitmapWidth = width;
        bitmapHeight = height;
    } else {
        const float ratio = picWidth / picHeight;
        if (width == 0 && height != 0) {
            bitmapWidth = height * ratio;
            bitmapHeight = height;
        } else if (width != 0) {
            bitmapWidth = width;
            bitmapHeight = width / ratio;
        } else {
            bitmapWidth = picWidth * scaleFactor;
            bitmapHeight = picHeight * scaleFactor;
        }
    }
    if (percent != 100) {
        const float factor = percent / 100.0f;
        bitmapWidth = float(bitmapWidth) * factor;
        bitmapHeight = float(bitmapHeight) * factor;
    }
    return qMakePair(bitmapWidth, bitmapHeight);
}

int MFGraphicUtils::filterColor(int color, MFFilter filter)
{
    if (filter == MFFilter::NONE)
        return color;
    const quint32 argb = quint32(color);
    const quint32 alpha = argb >> 24;
    quint32 red = (argb >> 16) & 0xFF;
    quint32 green = (argb >> 8) & 0xFF;
    quint32 blue = argb & 0xFF;
    switch (filter) {
    case MFFilter::GRAYSCALE:
    case MFFilter::GRAYSCALE_INVERT: {
        const quint32 luminance = quint32(red * 0.213f + green * 0.715f + blue * 0.072f);
        red = green = blue = filter == MFFilter::GRAYSCALE ? luminance : 255 - luminance;
        break;
    }
    case MFFilter::INVERT:
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
        break;
    case MFFilter::NONE:
        break;
    }
    return int((alpha << 24) | (red << 16) | (green << 8) | blue);
}
