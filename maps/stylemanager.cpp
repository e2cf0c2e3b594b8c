#include "maps/stylemanager.h"

StyleManager::StyleManager(QObject *parent)
    : AbstractListManager(parent)
{
}

StyleManager::~StyleManager() = default;

void StyleManager::importStyleAsync(const QString &, MapManager::Layer) {}

void StyleManager::showStyleOptions(MapManager::Layer) {}

void StyleManager::createPopupMenuForListEntry(MapStyleObject *) {}

void StyleManager::createMenus(FontAwesomeSymbols *, Translator *) {}
