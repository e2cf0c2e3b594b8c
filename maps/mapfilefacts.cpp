#include "maps/mapfilefacts.h"

#include "maps/mapfileobject.h"

void MapFileFacts::applyTo(MapFileObject *map) const
{
    map->set_filesize(fileSize);
    map->set_timeModified(timeModified);
    map->set_boundingBox(boundingBox);
    if (!keepComments)
        map->set_comments(comments);
    const QGeoCoordinate position = defaultPosition.isValid() ? defaultPosition : boundingBox.center();
    map->set_defaultLatitude(position.latitude());
    map->set_defaultLongitude(position.longitude());
    map->set_defaultZoom(defaultZoom);
    map->set_minZoom(minZoom);
    map->set_maxZoom(maxZoom);
}
