#include "maps/maplayerengine.h"

MapLayerEngine::MapLayerEngine(QObject *parent)
    : QObject(parent)
{
}

MapLayerEngine::~MapLayerEngine() = default;
