#include "genericonlinemap/sqlite/oruxmaps/oruxmapscalibration.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include "genericonlinemap/rastermapslogging.h"
#include "platform/xml/xmlboundeddevice.h"

namespace {

const QLatin1String ORUX_TRACKER("OruxTracker");
const QLatin1String MAP_CALIBRATION("MapCalibration");
const QLatin1String MAP_NAME("MapName");
const QLatin1String MAP_CHUNKS("MapChunks");
const QLatin1String MAP_DIMENSIONS("MapDimensions");
const QLatin1String MAP_BOUNDS("MapBounds");
const QLatin1String CALIBRATION_POINTS("CalibrationPoints");
const QLatin1String CALIBRATION_POINT("CalibrationPoint");

const QLatin1String ATTR_LAYERS("layers");
const QLatin1String ATTR_LAYER_LEVEL("layerLevel");
const QLatin1String ATTR_X_MAX("xMax");
const QLatin1String ATTR_Y_MAX("yMax");
const QLatin1String ATTR_DATUM("datum");
const QLatin1String ATTR_PROJECTION("projection");
const QLatin1String ATTR_IMG_HEIGHT("img_height");
const QLatin1String ATTR_IMG_WIDTH("img_width");
const QLatin1String ATTR_FILE_NAME("file_name");
const QLatin1String ATTR_WIDTH("width");
const QLatin1String ATTR_HEIGHT("height");
const QLatin1String ATTR_MIN_LAT("minLat");
const QLatin1String ATTR_MAX_LAT("maxLat");
const QLatin1String ATTR_MIN_LON("minLon");
const QLatin1String ATTR_MAX_LON("maxLon");
const QLatin1String ATTR_CORNER("corner");
const QLatin1String ATTR_LON("lon");
const QLatin1String ATTR_LAT("lat");

// Missing attributes and texts that are no number give 0.
int intOf(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toInt(nullptr, 10);
}

double doubleOf(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toDouble();
}

QString textOf(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toString();
}

// The points of one "CalibrationPoints" element, up to its end tag or the end of the document.
void readCalibrationPoints(QXmlStreamReader &xml, QList<OruxmapsCalibrationPoint> *points)
{
    bool reported = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == CALIBRATION_POINT) {
            if (points->size() >= OruxmapsCalibration::MAX_CALIBRATION_POINTS) {
                if (!reported)
                    qCDebug(lcRasterMaps).noquote() << QStringLiteral("Calibration points beyond %1 skipped")
                                                           .arg(OruxmapsCalibration::MAX_CALIBRATION_POINTS);
                reported = true;
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            OruxmapsCalibrationPoint point;
            point.corner = textOf(attributes, ATTR_CORNER);
            point.longitude = doubleOf(attributes, ATTR_LON);
            point.latitude = doubleOf(attributes, ATTR_LAT);
            points->append(point);
        } else if (xml.isEndElement() && xml.name() == CALIBRATION_POINTS) {
            return;
        }
    }
}

} // namespace

std::unique_ptr<OruxmapsCalibration> OruxmapsCalibration::parseCalibrationFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("Error opening file: ") + path;
        return nullptr;
    }
    // Read one byte beyond the limit, so that a file that grows while it is read is refused too.
    const QByteArray content = file.read(MAX_FILE_SIZE + 1);
    if (content.size() > MAX_FILE_SIZE) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("Calibration file larger than %1 bytes: %2").arg(MAX_FILE_SIZE).arg(path);
        return nullptr;
    }
    file.close();

    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    XmlBoundedDevice device(&buffer, MAX_FILE_SIZE);
    QXmlStreamReader xml(&device);
    int level = 0;
    bool hasCurrentLayer = false;
    OruxmapsMapLayer layer;
    std::unique_ptr<OruxmapsCalibration> result;
    QString outerName;

    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            const bool inLayer = level == 2 && hasCurrentLayer;
            // A layer's element is read inside a layer and only logged at the outer level.
            auto layerElement = [level, inLayer](QLatin1String element) {
                if (level == 1)
                    qCDebug(lcRasterMaps).noquote() << QStringLiteral("Depth 1 %1").arg(element);
                return inLayer;
            };
            if (name == ORUX_TRACKER) {
                ++level;
                if (level == 2) {
                    layer = OruxmapsMapLayer();
                    hasCurrentLayer = true;
                }
            } else if (name == MAP_CALIBRATION) {
                const bool layers = attributes.value(ATTR_LAYERS) == QLatin1String("true");
                const int layerLevel = intOf(attributes, ATTR_LAYER_LEVEL);
                if (level == 1) {
                    qCDebug(lcRasterMaps).noquote()
                        << QStringLiteral("Depth 1: %1 %2")
                               .arg(layers ? QStringLiteral("true") : QStringLiteral("false"))
                               .arg(layerLevel);
                } else if (inLayer) {
                    layer.layers = layers;
                    layer.layerLevel = layerLevel;
                }
            } else if (name == MAP_NAME) {
                if (level == 1)
                    outerName = xml.readElementText();
                else if (inLayer)
                    layer.name = xml.readElementText();
            } else if (name == MAP_CHUNKS) {
                if (layerElement(MAP_CHUNKS)) {
                    OruxmapsMapChunks &chunks = layer.chunks;
                    chunks.xMax = intOf(attributes, ATTR_X_MAX);
                    chunks.yMax = intOf(attributes, ATTR_Y_MAX);
                    chunks.datum = textOf(attributes, ATTR_DATUM);
                    chunks.projection = textOf(attributes, ATTR_PROJECTION);
                    chunks.imgHeight = intOf(attributes, ATTR_IMG_HEIGHT);
                    chunks.imgWidth = intOf(attributes, ATTR_IMG_WIDTH);
                    chunks.fileName = textOf(attributes, ATTR_FILE_NAME);
                }
            } else if (name == MAP_DIMENSIONS) {
                if (layerElement(MAP_DIMENSIONS)) {
                    layer.width = intOf(attributes, ATTR_WIDTH);
                    layer.height = intOf(attributes, ATTR_HEIGHT);
                }
            } else if (name == MAP_BOUNDS) {
                if (layerElement(MAP_BOUNDS)) {
                    layer.minLat = doubleOf(attributes, ATTR_MIN_LAT);
                    layer.maxLat = doubleOf(attributes, ATTR_MAX_LAT);
                    layer.minLon = doubleOf(attributes, ATTR_MIN_LON);
                    layer.maxLon = doubleOf(attributes, ATTR_MAX_LON);
                }
            } else if (name == CALIBRATION_POINTS) {
                if (layerElement(CALIBRATION_POINTS))
                    readCalibrationPoints(xml, &layer.calibrationPoints);
            }
        } else if (xml.isEndElement() && xml.name() == ORUX_TRACKER) {
            if (hasCurrentLayer) {
                if (!result)
                    result = std::make_unique<OruxmapsCalibration>();
                result->layers.append(layer);
            }
            --level;
            hasCurrentLayer = false;
            if (result && result->layers.size() >= MAX_LAYERS) {
                qCDebug(lcRasterMaps).noquote()
                    << QStringLiteral("Reading stops after %1 layers: %2").arg(MAX_LAYERS).arg(path);
                break;
            }
        }
    }

    if (device.tagExceeded()) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("Calibration file refused, %1: %2").arg(device.limitError(), path);
        return nullptr;
    }
    if (result)
        result->mapName = outerName;
    return result;
}
