#include "maps/onlinemapdefinitions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariantHash>
#include <QXmlStreamReader>

#include <functional>

#include "genericonlinemap/utils.h"
#include "maps/httpaddress.h"
#include "maps/mapfileobject.h"
#include "maps/mapslogging.h"
#include "platform/xml/xmlboundeddevice.h"

namespace {

// Definition files list a few hundred maps at most; anything far larger is no such file.
constexpr qint64 MAX_DEFINITION_FILE_SIZE = 8 * 1024 * 1024;

const QString CACHE_SUFFIX = QStringLiteral("online.cache");
constexpr int DEFAULT_CACHE_SIZE = 100;
constexpr int DEFAULT_MIN_ZOOM = 0;
constexpr int DEFAULT_MAX_ZOOM = 22;
constexpr double XML_DEFAULT_LATITUDE = 51.476852;
constexpr double XML_DEFAULT_LONGITUDE = -0.0005;

// JSON online-map file.
const QString JSON_VERSION = QStringLiteral("version");
const QString JSON_ONLINE_MAP = QStringLiteral("onlinemap");
const QString JSON_MAPS = QStringLiteral("maps");
const QString JSON_NAME = QStringLiteral("name");
const QString JSON_TYPE = QStringLiteral("type");
const QString JSON_URL = QStringLiteral("url");
const QString JSON_ATTRIBUTION = QStringLiteral("attribution");
const QString JSON_DESCRIPTION = QStringLiteral("description");
const QString JSON_DEFAULT_LATITUDE = QStringLiteral("defaultLatitude");
const QString JSON_DEFAULT_LONGITUDE = QStringLiteral("defaultLongitude");
const QString JSON_DEFAULT_ZOOM = QStringLiteral("defaultZoom");
const QString JSON_MIN_ZOOM = QStringLiteral("minZoom");
const QString JSON_MAX_ZOOM = QStringLiteral("maxZoom");
const QString JSON_PROJECTION = QStringLiteral("projection");
const QString JSON_HEADERS = QStringLiteral("headers");
const QString JSON_HEADER_KEY = QStringLiteral("key");
const QString JSON_HEADER_VALUE = QStringLiteral("value");
const QString TYPE_ONLINE = QStringLiteral("ONLINE");
const QString TYPE_WMS = QStringLiteral("WMS");
const QString PROJECTION_900913 = QStringLiteral("EPSG_900913");

// XML layer list.
const QString LAYER_LIST_TITLE = QStringLiteral("Title");
const QString LAYER_LIST_LAYER = QStringLiteral("Layer");
const QString LAYER_LIST_RAW_HEADER = QStringLiteral("RawHeader");
const QString LAYER_LIST_HEADER_VALUE = QStringLiteral("Value");
const QString LAYER_LIST_HEADER_NAME = QStringLiteral("name");
const QString LAYER_LIST_COPYRIGHT = QStringLiteral("Copyright");
const QString LAYER_LIST_INDEX = QStringLiteral("idx");
const QString LAYER_LIST_SERVER_URL = QStringLiteral("ServerUrl");
const QString LAYER_LIST_MIN_ZOOM = QStringLiteral("MinZoomLevel");
const QString LAYER_LIST_MAX_ZOOM = QStringLiteral("MaxZoomLevel");

// Locus providers file.
const QString LOCUS_PROVIDERS = QStringLiteral("providers");
const QString LOCUS_PROVIDER = QStringLiteral("provider");
const QString LOCUS_NAME = QStringLiteral("name");
const QString LOCUS_MODE = QStringLiteral("mode");
const QString LOCUS_URL = QStringLiteral("url");
const QString LOCUS_SERVER_PART = QStringLiteral("serverPart");
const QString LOCUS_ZOOM_MIN = QStringLiteral("zoomMin");
const QString LOCUS_ZOOM_MAX = QStringLiteral("zoomMax");
const QString LOCUS_ATTRIBUTION = QStringLiteral("attribution");
const QString LOCUS_EXTRA_HEADER = QStringLiteral("extraHeader");
const QString LOCUS_SERVER_PLACEHOLDER = QStringLiteral("{s}");

/// What a definition file says of one map; the rest of the record is the same for all.
struct OnlineMapFields {
    MapFileObject::MapType type = MapFileObject::MapType_Online;
    QString name;
    QString url;
    QString attribution;
    QString comments;
    double defaultLatitude = 0.0;
    double defaultLongitude = 0.0;
    int defaultZoom = 0;
    int minZoom = DEFAULT_MIN_ZOOM;
    int maxZoom = DEFAULT_MAX_ZOOM;
    QVariantHash headers;
};

// A fresh cache name per record: the random id differs on every call.
MapFileObject *newOnlineMap(const OnlineMapFields &fields, const QString &cacheFolder)
{
    auto *map = new MapFileObject(-1, fields.type, QString(), fields.name, fields.comments,
                                  getUniqueFileName(cacheFolder, createRandomId(), CACHE_SUFFIX), true,
                                  float(fields.defaultZoom), fields.defaultLatitude, fields.defaultLongitude,
                                  fields.defaultZoom, fields.defaultLatitude, fields.defaultLongitude, fields.minZoom,
                                  fields.maxZoom, fields.url, QString(), 0, QDateTime::currentMSecsSinceEpoch(),
                                  fields.attribution, DEFAULT_CACHE_SIZE,
                                  QGeoRectangle(QGeoCoordinate(85, -180), QGeoCoordinate(-85, 180)), QString(),
                                  QString(), QString(), QByteArray(), MapFileObject::EPSG_4326);
    map->set_headers(fields.headers);
    return map;
}

// Only http and https templates become maps: a file of another's must not make the tile
// engine read local files or resources.
bool hasHttpTemplate(const OnlineMapFields &fields, const QString &filePath)
{
    if (isHttpAddress(fields.url))
        return true;
    qCWarning(lcMaps).noquote().nospace()
        << filePath << ": skipping map \"" << fields.name << "\", its address is not an http or https address";
    return false;
}

// The XML files give no position: their maps open at a fixed place at their lowest zoom.
MapFileObject *newXmlFileMap(OnlineMapFields fields, const QString &filePath, const QString &cacheFolder)
{
    fields.defaultLatitude = XML_DEFAULT_LATITUDE;
    fields.defaultLongitude = XML_DEFAULT_LONGITUDE;
    fields.defaultZoom = fields.minZoom;
    if (!hasHttpTemplate(fields, filePath))
        return nullptr;
    return newOnlineMap(fields, cacheFolder);
}

bool isTooLarge(const QString &filePath)
{
    const qint64 size = QFileInfo(filePath).size();
    if (size <= MAX_DEFINITION_FILE_SIZE)
        return false;
    qCWarning(lcMaps).noquote().nospace() << filePath << ": too large for a map definition file (" << size << " bytes)";
    return true;
}

// Decimal text; 0 when it is no number.
int decimal(const QString &text)
{
    return text.toInt(nullptr, 10);
}

// The placeholders of the layer list ("%1" zoom, "%2" x, "%3" y) in the program's form.
QString layerListTemplate(QString url)
{
    url.replace(QLatin1String("%1"), QLatin1String("{z}"));
    url.replace(QLatin1String("%2"), QLatin1String("{x}"));
    url.replace(QLatin1String("%3"), QLatin1String("{y}"));
    return url;
}

// Reads the "Layer" element the reader stands on, up to its end tag. Null when it has no
// template, its template is no http address, or its end tag never comes.
MapFileObject *readLayer(QXmlStreamReader &xml, const QString &groupTitle, const QString &filePath,
                         const QString &cacheFolder)
{
    const int idx = decimal(xml.attributes().value(LAYER_LIST_INDEX).toString());
    QString title;
    OnlineMapFields fields;
    while (xml.readNextStartElement()) {
        if (xml.name() == LAYER_LIST_TITLE)
            title = xml.readElementText();
        else if (xml.name() == LAYER_LIST_SERVER_URL)
            fields.url = xml.readElementText();
        else if (xml.name() == LAYER_LIST_MIN_ZOOM)
            fields.minZoom = decimal(xml.readElementText());
        else if (xml.name() == LAYER_LIST_MAX_ZOOM)
            fields.maxZoom = decimal(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError() || fields.url.isEmpty())
        return nullptr;

    fields.url = layerListTemplate(fields.url);
    const QString group =
        groupTitle.isEmpty() ? plainNameFromFileName(QFileInfo(filePath).completeBaseName()) : groupTitle;
    fields.name = group + QLatin1String(": ") + title + QStringLiteral(" (%1)").arg(idx);
    return newXmlFileMap(fields, filePath, cacheFolder);
}

// Reads the "RawHeader" element the reader stands on: each "Value" names one header.
void readRawHeader(QXmlStreamReader &xml, QVariantHash &headers)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == LAYER_LIST_HEADER_VALUE) {
            const QString name = xml.attributes().value(LAYER_LIST_HEADER_NAME).toString();
            headers.insert(name, xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Reads the "provider" element the reader stands on. Null when its end tag never comes or
// its template is no http address.
MapFileObject *readProvider(QXmlStreamReader &xml, const QString &filePath, const QString &cacheFolder)
{
    OnlineMapFields fields;
    while (xml.readNextStartElement()) {
        if (xml.name() == LOCUS_NAME) {
            fields.name = xml.readElementText();
        } else if (xml.name() == LOCUS_MODE) {
            fields.name = QStringLiteral("%1 (%2)").arg(fields.name, xml.readElementText());
        } else if (xml.name() == LOCUS_URL) {
            fields.url = xml.readElementText();
        } else if (xml.name() == LOCUS_SERVER_PART) {
            // Changes only the template read so far.
            const QStringList parts = xml.readElementText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!parts.isEmpty())
                fields.url.replace(LOCUS_SERVER_PLACEHOLDER, parts.first());
        } else if (xml.name() == LOCUS_ZOOM_MIN) {
            fields.minZoom = decimal(xml.readElementText());
        } else if (xml.name() == LOCUS_ZOOM_MAX) {
            fields.maxZoom = decimal(xml.readElementText());
        } else if (xml.name() == LOCUS_ATTRIBUTION) {
            fields.attribution = xml.readElementText();
        } else if (xml.name() == LOCUS_EXTRA_HEADER) {
            const QString text = xml.readElementText();
            const int separator = text.indexOf(QLatin1Char('#'));
            if (separator >= 0)
                fields.headers.insert(text.left(separator), text.mid(separator + 1));
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return nullptr;
    return newXmlFileMap(fields, filePath, cacheFolder);
}

// Hands every start element of the XML file that the handler does not read itself to the
// handler, until the end of the document or the first XML error. Nothing for a file that
// cannot be opened or is too large.
void readXmlDefinitionFile(const QString &filePath, const std::function<void(QXmlStreamReader &)> &onStartElement)
{
    if (isTooLarge(filePath))
        return;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    XmlBoundedDevice device(&file, MAX_DEFINITION_FILE_SIZE);
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            onStartElement(xml);
    }
    if (!device.limitError().isEmpty())
        qCWarning(lcMaps).noquote() << QStringLiteral("%1: reading stopped, %2").arg(filePath, device.limitError());
}

} // namespace

QList<MapFileObject *> readOnlineMapFile(const QString &filePath, const QString &cacheFolder)
{
    QList<MapFileObject *> maps;
    if (isTooLarge(filePath))
        return maps;
    const QJsonDocument document = QJsonDocument::fromJson(readFileToByteArray(filePath));
    if (document.isNull()) {
        qCWarning(lcMaps).noquote().nospace() << "Error decoding data from file " << filePath;
        return maps;
    }

    // A top-level array counts as an empty object.
    const QJsonObject root = document.object();
    const int version = root.value(JSON_VERSION).toInt(0);
    if (!root.contains(JSON_VERSION) || version == 1) {
        if (root.contains(JSON_ONLINE_MAP)) {
            if (MapFileObject *map =
                    createOnlineMapFromJson(root.value(JSON_ONLINE_MAP).toObject(), filePath, cacheFolder))
                maps.append(map);
        }
    } else if (version == 2) {
        const QJsonArray entries = root.value(JSON_MAPS).toArray();
        for (const QJsonValue &entry : entries) {
            if (MapFileObject *map = createOnlineMapFromJson(entry.toObject(), filePath, cacheFolder))
                maps.append(map);
        }
    }
    return maps;
}

MapFileObject *createOnlineMapFromJson(const QJsonObject &object, const QString &filePath, const QString &cacheFolder)
{
    if (!object.contains(JSON_NAME) || !object.contains(JSON_TYPE))
        return nullptr;

    OnlineMapFields fields;
    const QString type = object.value(JSON_TYPE).toString();
    if (type.compare(TYPE_ONLINE, Qt::CaseInsensitive) == 0)
        fields.type = MapFileObject::MapType_Online;
    else if (type.compare(TYPE_WMS, Qt::CaseInsensitive) == 0)
        fields.type = MapFileObject::MapType_WMS;
    else
        return nullptr;

    // A key present with a value of another JSON type reads as empty, 0 or 0.0.
    fields.name = object.value(JSON_NAME).toString();
    fields.url = object.value(JSON_URL).toString();
    fields.attribution = object.value(JSON_ATTRIBUTION).toString();
    fields.comments = object.value(JSON_DESCRIPTION).toString();
    fields.defaultLatitude = object.value(JSON_DEFAULT_LATITUDE).toDouble(0.0);
    fields.defaultLongitude = object.value(JSON_DEFAULT_LONGITUDE).toDouble(0.0);
    fields.defaultZoom = object.value(JSON_DEFAULT_ZOOM).toInt(0);
    fields.minZoom = object.value(JSON_MIN_ZOOM).toInt(0);
    fields.maxZoom = object.contains(JSON_MAX_ZOOM) ? object.value(JSON_MAX_ZOOM).toInt(0) : DEFAULT_MAX_ZOOM;
    const QJsonArray headers = object.value(JSON_HEADERS).toArray();
    for (const QJsonValue &header : headers) {
        const QJsonObject entry = header.toObject();
        if (entry.contains(JSON_HEADER_KEY) && entry.contains(JSON_HEADER_VALUE))
            fields.headers.insert(entry.value(JSON_HEADER_KEY).toString(), entry.value(JSON_HEADER_VALUE).toString());
    }
    if (!hasHttpTemplate(fields, filePath))
        return nullptr;

    MapFileObject *map = newOnlineMap(fields, cacheFolder);
    if (object.value(JSON_PROJECTION).toString().compare(PROJECTION_900913, Qt::CaseInsensitive) == 0)
        map->set_mapProjection(MapFileObject::EPSG_900913);
    return map;
}

QList<MapFileObject *> readOnlineMapLayerFile(const QString &filePath, const QString &cacheFolder)
{
    QList<MapFileObject *> maps;
    QString groupTitle;
    QString attribution;
    QVariantHash headers;
    readXmlDefinitionFile(filePath, [&](QXmlStreamReader &xml) {
        if (xml.name() == LAYER_LIST_TITLE) {
            groupTitle = xml.readElementText();
        } else if (xml.name() == LAYER_LIST_LAYER) {
            if (MapFileObject *map = readLayer(xml, groupTitle, filePath, cacheFolder))
                maps.append(map);
        } else if (xml.name() == LAYER_LIST_RAW_HEADER) {
            readRawHeader(xml, headers);
        } else if (xml.name() == LAYER_LIST_COPYRIGHT) {
            attribution = xml.readElementText();
        }
    });

    // Headers and copyright apply to every layer, wherever they stand in the file.
    for (MapFileObject *map : maps) {
        map->set_headers(headers);
        map->set_attribution(attribution);
    }
    return maps;
}

QList<MapFileObject *> readLocusProviderFile(const QString &filePath, const QString &cacheFolder)
{
    QList<MapFileObject *> maps;
    bool inProviderList = false;
    readXmlDefinitionFile(filePath, [&](QXmlStreamReader &xml) {
        if (xml.name() == LOCUS_PROVIDERS) {
            inProviderList = true;
        } else if (xml.name() == LOCUS_PROVIDER) {
            if (!inProviderList)
                xml.skipCurrentElement();
            else if (MapFileObject *map = readProvider(xml, filePath, cacheFolder))
                maps.append(map);
        }
    });
    return maps;
}
