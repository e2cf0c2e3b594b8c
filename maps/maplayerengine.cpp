#include "maps/maplayerengine.h"

MapLayerEngine::MapLayerEngine(QObject *parent)
    : QObject(parent)
{
}

MapLayerEngine::~MapLayerEngine() = default;

#include "moc_maplayerengine.cpp"
