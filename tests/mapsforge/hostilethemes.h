#pragma once

#include <QByteArray>
#include <QLatin1Char>
#include <QLatin1String>
#include <QRegularExpression>
#include <QString>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"

// Render themes from outside as the tests of their bounds write them, and the tile of the test
// map ("basic.map") they are drawn on: shared by the tests that draw them with the renderer
// alone and through the Mapsforge provider after an import.
namespace hostilethemes {

/// One rule on every way and point of the map, holding the instructions; rootAttributes go into
/// the root element.
inline QString theme(const QString &instructions, const QString &rootAttributes = QString())
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\"%1>\n"
                          "<rule e=\"any\" k=\"*\" v=\"*\">\n%2\n</rule>\n</rendertheme>\n")
        .arg(rootAttributes, instructions);
}

/// The instruction n times, "%1" in it replaced by the count from 0.
inline QString repeated(const QString &instruction, int n)
{
    QString all;
    for (int i = 0; i < n; ++i)
        all += QString(instruction).replace(QLatin1String("%1"), QString::number(i)) + QLatin1Char('\n');
    return all;
}

/// The text with its numbers taken out: warnings of one cause differ only in their numbers.
inline QString causeOf(const QString &warning)
{
    static const QRegularExpression numbers(QStringLiteral("-?[0-9][0-9.e+-]*"));
    return QString(warning).replace(numbers, QStringLiteral("#"));
}

/// An SVG document of 20 x 20 holding the image file (a PNG) count times, embedded, each drawn
/// at 20 x 20.
inline QByteArray svgOfEmbeddedImages(const QByteArray &png, int count)
{
    const QByteArray image =
        "<image width=\"20\" height=\"20\" xlink:href=\"data:image/png;base64," + png.toBase64() + "\"/>";
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"20\" height=\"20\">";
    for (int i = 0; i < count; ++i)
        svg += image;
    return svg + "</svg>";
}

/// The tile of 256 pixels at the zoom level that holds the streets of the test map.
inline MFTile streetsTile(int zoom)
{
    const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, 256);
    const int x =
        MFMercatorProjection::pixelToTile(MFMercatorProjection::longitudeToPixelX(16.3660, mapSize), zoom, 256);
    const int y =
        MFMercatorProjection::pixelToTile(MFMercatorProjection::latitudeToPixelY(48.2110, mapSize), zoom, 256);
    return MFTile(x, y, zoom, 256);
}

} // namespace hostilethemes
