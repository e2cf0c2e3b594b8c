#include "search/abstractpoisearchprovider.h"

AbstractPoiSearchProvider::AbstractPoiSearchProvider(bool isOnline, QObject *parent)
    : AbstractSearchProvider(isOnline, parent)
{
}

AbstractPoiSearchProvider::~AbstractPoiSearchProvider() = default;

#include "moc_abstractpoisearchprovider.cpp"
