#include "maps/rmapmapanalyzer.h"

#include <QFileInfo>

#include "genericonlinemap/rmap/rmapfile.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfilefacts.h"
#include "maps/mapfileobject.h"
#include "maps/mapslogging.h"

namespace {

/// Opens path in reader; a refusal is logged.
bool openFile(RMapFile *reader, const QString &path, QString *errorText)
{
    if (reader->open(path, errorText))
        return true;
    qCDebug(lcMaps).noquote() << "Error opening file" << path;
    return false;
}

MapFileFacts factsOf(const RMapFile &reader, const QString &path)
{
    const QFileInfo info(path);
    MapFileFacts facts;
    facts.fileSize = info.size();
    facts.timeModified = getFileCreationTime(info).toMSecsSinceEpoch();
    facts.boundingBox = reader.getBoundingBox();
    facts.comments = reader.getDescription();
    facts.defaultZoom = reader.getDefaultZoom();
    facts.minZoom = reader.getMinZoom();
    facts.maxZoom = reader.getMaxZoom();
    return facts;
}

} // namespace

MapFileObject *RMapMapAnalyzer::createMapFileObject(const QString &path, const QString &cacheDatabaseFile,
                                                    QString *errorText)
{
    RMapFile reader;
    if (!openFile(&reader, path, errorText))
        return nullptr;
    MapFileObject *map = MapFileObject::create(MapFileObject::MapType_RMap);
    // The name may come from the file name.
    map->set_name(plainNameFromFileName(reader.getName()));
    map->set_mapFilePath(path);
    map->set_cacheDatabaseFile(cacheDatabaseFile);
    factsOf(reader, path).applyTo(map);
    return map;
}

bool RMapMapAnalyzer::refreshMapFileObject(MapFileObject *map)
{
    if (!map)
        return false;
    RMapFile reader;
    if (!openFile(&reader, map->mapFilePath(), nullptr))
        return false;
    factsOf(reader, map->mapFilePath()).applyTo(map);
    return true;
}
