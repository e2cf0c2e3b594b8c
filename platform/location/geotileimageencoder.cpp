#include "platform/location/geotileimageencoder.h"

#include <QBuffer>

bool GeoTileImageEncoder::encodePng(const QImage &image, QByteArray *data, Level level)
{
    data->clear();
    QBuffer buffer(data);
    // Qt's PNG writer takes zlib's level as (100 - quality) * 9 / 91: 89 is level 1, -1 the
    // writer's default.
    const int quality = level == L_Fastest ? 89 : -1;
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG", quality);
}
