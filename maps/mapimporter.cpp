#include "maps/mapimporter.h"

void MapImporter::importMapAsync(const QString &, MapManager::Layer) {}
