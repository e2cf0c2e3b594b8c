#include "maps/mapmenus.h"

void MapMenus::createMenus(FontAwesomeSymbols *, Translator *) {}

void MapMenus::createPopupMenuForListEntry(MapFileObject *) {}
