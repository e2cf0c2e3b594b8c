#pragma once

#include <QList>
#include <QString>

class MapFileObject;

// The map records that the program brings along: the three built-in maps of a first start
// and the catalogue of predefined online sources the user can add one at a time. Every
// record is new, without parent and not stored; the caller stores and lists it.

/// The first-start maps in their order: OpenStreetMap (cache file in cacheFolder), hill
/// shading and relief (bare cache file names, given a place in the cache folder when first
/// loaded). hillshaderName and reliefName are the display texts of the moment.
QList<MapFileObject *> createBuiltInMaps(const QString &cacheFolder, const QString &hillshaderName,
                                         const QString &reliefName, const QString &userAgent);

/// The twelve predefined online maps in their order. The OpenCycleMap address carries
/// thunderforestApiKey; the key is never logged.
QList<MapFileObject *> createPredefinedOnlineMaps(const QString &cacheFolder, const QString &userAgent,
                                                  const QString &thunderforestApiKey);

/// The User-Agent text of the program's own online maps: "Vordanthis/" and the version.
QString builtInMapUserAgent(const QString &appVersion);

/// Tests only: the OpenStreetMap tile template of the built-in and predefined maps serves
/// from this base ("http://127.0.0.1:<port>") instead of the public tile server; an empty
/// text brings the public server back.
void setBuiltInOsmTileServerForTests(const QString &baseUrl);
