#include "maps/mappackagemanifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

#include "maps/mapslogging.h"

namespace {

const QString KEY_EXTRACTED_SIZE = QStringLiteral("extracted_size_mb");
const QString KEY_COMMANDS = QStringLiteral("commands");
const QString KEY_COMMAND = QStringLiteral("command");
const QString KEY_ELEVATION = QStringLiteral("elevationdata");
const QString KEY_SCRIPTS = QStringLiteral("scripts");
const QString KEY_OVERLAYS = QStringLiteral("overlays");
const QString KEY_STYLES = QStringLiteral("styles");
const QString KEY_MAPS = QStringLiteral("maps");
const QString KEY_FILE = QStringLiteral("file");
const QString KEY_NAME = QStringLiteral("name");
const QString KEY_FOLDER = QStringLiteral("folder");
const QString KEY_TYPE = QStringLiteral("type");
const QString KEY_LOAD_IN_LAYER = QStringLiteral("load_in_layer");
const QString KEY_UNIQUE_ID = QStringLiteral("uniqueId");
const QString KEY_MULTI_MAP_ID = QStringLiteral("multiMapId");
const QString KEY_SCRIPT_TYPE = QStringLiteral("scriptType");
const QString KEY_LOAD = QStringLiteral("load");
const QString KEY_LAT = QStringLiteral("lat");
const QString KEY_LON = QStringLiteral("lon");
const QString KEY_ZOOM = QStringLiteral("zoom");
const QString KEY_URL = QStringLiteral("url");
const QString KEY_TITLE = QStringLiteral("title");
const QString KEY_MESSAGE = QStringLiteral("message");
const QString KEY_DEFAULT_LANGUAGE = QStringLiteral("default");

const QString COMMAND_MAP_POSITION = QStringLiteral("mapposition");
const QString COMMAND_WEBSITE = QStringLiteral("openwebsiteafterinstallation");
const QString COMMAND_PRE_IMPORT = QStringLiteral("preimportmessage");
const QString COMMAND_POST_IMPORT = QStringLiteral("postimportmessage");
const QString TYPE_MULTI_MAP = QStringLiteral("multi_map");

// The manifest's lists whose elements count towards its bound of entries.
const QStringList COUNTED_LISTS = {KEY_COMMANDS, KEY_ELEVATION, KEY_SCRIPTS, KEY_OVERLAYS, KEY_STYLES, KEY_MAPS};

// Integral numbers beyond this are taken as this (they still clamp to the right layer).
constexpr double LARGEST_INTEGER = 9007199254740992.0;

// An integer of the manifest: another type, or a number that is not integral, reads as 0.
qint64 integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return 0;
    return static_cast<qint64>(qBound(-LARGEST_INTEGER, number, LARGEST_INTEGER));
}

int layerOf(const QJsonValue &value)
{
    return static_cast<int>(
        qBound<qint64>(MapPackageManifest::noLayer, integerOf(value), MapPackageManifest::overlayLayer));
}

// The text of the language, else the default text, else nothing; language codes are compared
// exactly.
QString textForLanguage(const QJsonObject &texts, const QString &language)
{
    if (texts.contains(language))
        return texts.value(language).toString();
    return texts.value(KEY_DEFAULT_LANGUAGE).toString();
}

// Every file of a package is extracted flat into its working folder: a file the manifest names
// must be a file name alone, or it would reach outside that folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool isElevationName(const QString &name)
{
    return isPlainFileName(name.startsWith(QLatin1Char('*')) ? name.mid(1) : name);
}

bool acceptFile(const QString &list, const QString &file)
{
    if (isPlainFileName(file))
        return true;
    qCWarning(lcMaps).noquote() << QStringLiteral("Map package entry of \"%1\" dropped, its file is no plain file "
                                                  "name: \"%2\"")
                                       .arg(list, file);
    return false;
}

// Comparisons that fail for NaN as well.
bool isWithin(double value, double low, double high)
{
    return value >= low && value <= high;
}

// A field of a position as a warning shows it: its number, else what stands there instead.
QString positionFieldText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::Undefined:
        return QStringLiteral("missing");
    case QJsonValue::String:
        return QStringLiteral("a text");
    default:
        return QStringLiteral("no number");
    }
}

} // namespace

bool MapPackageManifest::read(const QByteArray &data, const QString &language)
{
    *this = MapPackageManifest();
    if (data.size() > maxSize)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull())
        return false;
    const QJsonObject manifest = document.object();
    int entries = 0;
    for (const QString &list : COUNTED_LISTS)
        entries += manifest.value(list).toArray().size();
    if (entries > maxEntries)
        return false;

    const qint64 extractedSize = integerOf(manifest.value(KEY_EXTRACTED_SIZE));
    readCommands(manifest, language);
    readEntries(manifest);
    qCDebug(lcMaps).noquote() << QString::number(extractedSize) + "MB";
    return true;
}

void MapPackageManifest::readCommands(const QJsonObject &manifest, const QString &language)
{
    const QJsonArray commands = manifest.value(KEY_COMMANDS).toArray();
    for (const QJsonValue &value : commands) {
        const QJsonObject command = value.toObject();
        const QString name = command.value(KEY_COMMAND).toString();
        const bool hasTexts = command.contains(KEY_TITLE) && command.contains(KEY_MESSAGE);
        const QString title = textForLanguage(command.value(KEY_TITLE).toObject(), language);
        const QString message = textForLanguage(command.value(KEY_MESSAGE).toObject(), language);
        if (name == COMMAND_MAP_POSITION) {
            readMapPosition(command);
        } else if (name == COMMAND_WEBSITE) {
            m_websiteUrl = command.value(KEY_URL).toString();
        } else if (name == COMMAND_PRE_IMPORT && hasTexts) {
            m_preImportTitle = title;
            m_preImportMessage = message;
        } else if (name == COMMAND_POST_IMPORT && hasTexts) {
            m_postImportTitle = title;
            m_postImportMessage = message;
        }
    }
}

// A position the map view cannot show would move it nowhere: such a command is dropped and an
// earlier valid one stays. So is one whose numbers are missing or are no numbers (a text
// "47.25" among them), which would read as 0, 0 at zoom 0.
void MapPackageManifest::readMapPosition(const QJsonObject &command)
{
    const QJsonValue latitudeValue = command.value(KEY_LAT);
    const QJsonValue longitudeValue = command.value(KEY_LON);
    const QJsonValue zoomValue = command.value(KEY_ZOOM);
    if (!latitudeValue.isDouble() || !longitudeValue.isDouble() || !zoomValue.isDouble()) {
        qCWarning(lcMaps).noquote() << QStringLiteral("Map package position ignored, its lat, lon and zoom must be "
                                                      "numbers: lat %1, lon %2, zoom %3")
                                           .arg(positionFieldText(latitudeValue), positionFieldText(longitudeValue),
                                                positionFieldText(zoomValue));
        return;
    }
    const double latitude = command.value(KEY_LAT).toDouble();
    const double longitude = command.value(KEY_LON).toDouble();
    const double zoom = command.value(KEY_ZOOM).toDouble();
    if (!isWithin(latitude, -90.0, 90.0) || !isWithin(longitude, -180.0, 180.0) || !isWithin(zoom, minZoom, maxZoom)) {
        qCWarning(lcMaps).noquote() << QStringLiteral("Map package position ignored, it lies off the globe or outside "
                                                      "the zoom levels %1 to %2: lat %3, lon %4, zoom %5")
                                           .arg(minZoom)
                                           .arg(maxZoom)
                                           .arg(latitude)
                                           .arg(longitude)
                                           .arg(zoom);
        return;
    }
    m_mapPositionLatitude = latitude;
    m_mapPositionLongitude = longitude;
    m_mapPositionZoom = zoom;
    m_hasMapPosition = true;
}

void MapPackageManifest::readEntries(const QJsonObject &manifest)
{
    for (const QJsonValue &value : manifest.value(KEY_ELEVATION).toArray()) {
        const QString name = value.toString();
        if (isElevationName(name))
            m_elevationData.append(name);
        else
            qCWarning(lcMaps).noquote()
                << QStringLiteral("Map package elevation entry dropped, it is no plain file name or pattern: \"%1\"")
                       .arg(name);
    }

    for (const QJsonValue &value : manifest.value(KEY_SCRIPTS).toArray()) {
        const QJsonObject object = value.toObject();
        ScriptEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.scriptType =
            static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), integerOf(object.value(KEY_SCRIPT_TYPE)),
                                            std::numeric_limits<int>::max()));
        if (acceptFile(KEY_SCRIPTS, entry.file))
            m_scripts.append(entry);
    }

    for (const QJsonValue &value : manifest.value(KEY_OVERLAYS).toArray()) {
        const QJsonObject object = value.toObject();
        OverlayEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.load = object.value(KEY_LOAD).toBool();
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        if (acceptFile(KEY_OVERLAYS, entry.file))
            m_overlays.append(entry);
    }

    for (const QJsonValue &value : manifest.value(KEY_STYLES).toArray()) {
        const QJsonObject object = value.toObject();
        StyleEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.loadInLayer = layerOf(object.value(KEY_LOAD_IN_LAYER));
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        if (acceptFile(KEY_STYLES, entry.file))
            m_styles.append(entry);
    }

    int manifestIndex = 0;
    for (const QJsonValue &value : manifest.value(KEY_MAPS).toArray()) {
        const QJsonObject object = value.toObject();
        MapEntry entry;
        entry.manifestIndex = manifestIndex++;
        entry.name = object.value(KEY_NAME).toString();
        entry.file = object.value(KEY_FILE).toString();
        entry.folder = object.value(KEY_FOLDER).toString();
        entry.isMultiMap = object.value(KEY_TYPE).toString() == TYPE_MULTI_MAP ? 1 : 0;
        entry.loadInLayer = layerOf(object.value(KEY_LOAD_IN_LAYER));
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        entry.multiMapId = object.value(KEY_MULTI_MAP_ID).toString();
        if (entry.isMultiMap) {
            if (entry.uniqueId.isEmpty()) {
                qCWarning(lcMaps).noquote() << "Multimaps must have an uniqueId!";
                continue;
            }
            // A multi map is made from its members, it has no file of its own.
            if (!entry.file.isEmpty() && !acceptFile(KEY_MAPS, entry.file))
                continue;
            m_maps.prepend(entry);
        } else if (acceptFile(KEY_MAPS, entry.file)) {
            m_maps.append(entry);
        }
    }
}
