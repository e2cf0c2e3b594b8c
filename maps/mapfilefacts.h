#pragma once

#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QString>

class MapFileObject;

/// What an analysis of an offline map file learnt about it: the fields that the create and
/// the refresh operations of the analyzers write alike.
struct MapFileFacts {
    qint64 fileSize = 0;
    /// Milliseconds since the epoch.
    qint64 timeModified = 0;
    QGeoRectangle boundingBox;
    /// The default position; the centre of boundingBox when invalid.
    QGeoCoordinate defaultPosition;
    int defaultZoom = 0;
    int minZoom = 0;
    int maxZoom = 0;
    /// Written only when keepComments is false.
    QString comments;
    bool keepComments = false;

    /// Writes the facts into map; each field changes (and signals) only when it differs.
    void applyTo(MapFileObject *map) const;
};
