#include "genericonlinemap/mapsforge/implementation/qmfcanvas.h"

QImage QMFCanvas::applyFilter(const QImage &image, MFFilter filter)
{
    QImage result = image.copy();
    switch (filter) {
    case MFFilter::GRAYSCALE:
        convertToGrayscale(result);
        break;
    case MFFilter::GRAYSCALE_INVERT:
        convertToGrayscale(result);
        result.invertPixels(QImage::InvertRgb);
        break;
    case MFFilter::INVERT:
        result.invertPixels(QImage::InvertRgb);
        break;
    case MFFilter::NONE:
        break;
    }
    return result;
}

QImage &QMFCanvas::convertToGrayscale(QImage &image)
{
    const int bytesPerPixel = image.depth() / 8;
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        return image;
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        if (bytesPerPixel == 4) {
            auto *pixels = reinterpret_cast<QRgb *>(line);
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = pixels[x];
                const int grey = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5;
                pixels[x] = qRgba(grey, grey, grey, qAlpha(pixel));
            }
        } else {
            for (int x = 0; x < width; ++x) {
                uchar *pixel = line + 3 * x;
                const int grey = (11 * pixel[0] + 16 * pixel[1] + 5 * pixel[2]) >> 5;
                pixel[0] = pixel[1] = pixel[2] = uchar(grey);
            }
        }
    }
    return image;
}
