#include "maps/mapsforgemapanalyzer.h"

#include <QFile>
#include <QFileInfo>
#include <QGeoRectangle>
#include <QSharedPointer>

#include "genericonlinemap/utils.h"
#include "maps/mapfilefacts.h"
#include "maps/mapfileobject.h"
#include "maps/mapslogging.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapfileinfo.h"

namespace {

// Headers before this version lack fields the record needs.
constexpr int MIN_FILE_VERSION = 3;
// The reader only warns about another text at the start: a file without it is no map file.
const QByteArray MAGIC = QByteArrayLiteral("mapsforge binary OSM");

/// The header of the file at path, null when the reader refuses it (logged). A file to be taken
/// in (`wholeFile`) must also hold what its header promises; one that does not is refused with
/// its reason (logged), since the reader would show it as a map with nothing on it.
QSharedPointer<MFMapFileInfo> readHeader(const QString &path, bool wholeFile)
{
    // The reader takes over the file and releases it with itself; it reads the header from
    // the start of the file it is given open (peeked at, so that the first bytes are read once).
    auto *file = new QFile(path);
    MFMapFile reader(file, QString());
    if (!file->open(QIODevice::ReadOnly) || file->peek(MAGIC.size()) != MAGIC || !reader.open()) {
        qCDebug(lcMaps).noquote() << "Error opening file" << path;
        return {};
    }
    QString fault;
    if (wholeFile && !reader.checkFile(&fault)) {
        qCWarning(lcMaps).noquote() << path + QStringLiteral(": map file refused, ") + fault;
        return {};
    }
    return reader.getMapFileInfo();
}

// The fields a refresh rewrites; a refresh keeps the comments the user may have edited.
void applyHeader(MapFileObject *map, const MFMapFileInfo &info, bool keepComments)
{
    const MFBoundingBox &box = info.boundingBox;
    MapFileFacts facts;
    facts.fileSize = info.fileSize;
    facts.timeModified = info.mapDate;
    facts.boundingBox = QGeoRectangle(QGeoCoordinate(box.maxLatitude, box.minLongitude),
                                      QGeoCoordinate(box.minLatitude, box.maxLongitude));
    if (info.startPosition.isValid())
        facts.defaultPosition = info.startPosition.toGeoCoordinate();
    // A map without a start zoom opens at the format's default, not with the whole world.
    facts.defaultZoom = info.hasStartZoomLevel ? info.startZoomLevel : MFMapFile::DEFAULT_START_ZOOM_LEVEL;
    facts.minZoom = info.zoomLevelMin;
    facts.maxZoom = info.zoomLevelMax;
    facts.comments = info.comment;
    facts.keepComments = keepComments;
    facts.applyTo(map);
    map->set_languages(info.languagesPreference);
}

} // namespace

MapFileObject *MapsforgeMapAnalyzer::createMapFileObject(const QString &path, const QString &cacheDatabaseFile)
{
    const QSharedPointer<MFMapFileInfo> info = readHeader(path, true);
    if (!info)
        return nullptr;
    MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Mapsforge);
    map->set_cacheDatabaseFile(cacheDatabaseFile);
    map->set_name(plainNameFromFileName(QFileInfo(path).completeBaseName()));
    map->set_mapFilePath(path);
    applyHeader(map, *info, false);
    return map;
}

bool MapsforgeMapAnalyzer::refreshMapFileObject(MapFileObject *map)
{
    if (!map)
        return false;
    const QSharedPointer<MFMapFileInfo> info = readHeader(map->mapFilePath(), false);
    if (!info)
        return false;
    if (info->fileVersion >= MIN_FILE_VERSION)
        applyHeader(map, *info, true);
    return true;
}
