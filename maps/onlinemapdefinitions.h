#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class MapFileObject;

// Readers of the files that describe online tile maps, several maps to a file: the program's
// own JSON online-map file (".onlinemap"), an XML layer list and the Locus providers file.
//
// Each reader turns one file into new online map records without parent, owned by the caller,
// which stores them and lists them; the readers touch neither the database nor the map list.
// Every record gets a disk tile cache of its own in cacheFolder (a name ending in
// ".online.cache" that no other record shares). A map whose URL template is not an http or
// https address is left out and logged: these files come from others.
//
// Files larger than a few megabytes are refused with a warning; an XML error ends the reading
// and keeps the maps completed before it.

/// The maps of a JSON online-map file: version 1 (or none) reads the object "onlinemap",
/// version 2 the array "maps"; other versions give none.
QList<MapFileObject *> readOnlineMapFile(const QString &filePath, const QString &cacheFolder);

/// One map of a JSON online-map file, or null when the object lacks "name" or "type", its
/// type is neither "ONLINE" nor "WMS" (in any case), or its "url" is no http or https address.
/// filePath only names the file in the log.
MapFileObject *createOnlineMapFromJson(const QJsonObject &object, const QString &filePath, const QString &cacheFolder);

/// The maps of an XML layer list ("Layer" elements with "ServerUrl" templates).
QList<MapFileObject *> readOnlineMapLayerFile(const QString &filePath, const QString &cacheFolder);

/// The maps of a Locus providers file ("provider" elements inside "providers").
QList<MapFileObject *> readLocusProviderFile(const QString &filePath, const QString &cacheFolder);
