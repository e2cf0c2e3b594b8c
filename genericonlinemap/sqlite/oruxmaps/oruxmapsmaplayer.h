#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapscalibrationpoint.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsmapchunks.h"

class ProjectionTransform;

/// One layer of an Oruxmaps map: a raster image for one zoom level, stored as chunk images
/// whose z column is `layerLevel`. The fields up to `calibrationPoints` come from the
/// calibration file (OruxmapsCalibration::parseCalibrationFile); the projection, the projected
/// box and `drawable` are set by OruxmapsSqliteFile::open.
///
/// A plain value: copies share the projection, which stays valid as long as any copy lives.
/// The projection is not thread-safe; it is used by the thread that owns the reader.
class OruxmapsMapLayer
{
public:
    bool layers = false; ///< attribute "layers": true only for the exact text "true"
    int layerLevel = 0;  ///< attribute "layerLevel": the zoom level of the layer
    QString name;
    OruxmapsMapChunks chunks;
    double width = -1.0;  ///< layer image width in pixels ("MapDimensions")
    double height = -1.0; ///< layer image height in pixels
    double minLat = 0.0;  ///< "MapBounds", degrees
    double maxLat = 0.0;
    double minLon = 0.0;
    double maxLon = 0.0;
    QList<OruxmapsCalibrationPoint> calibrationPoints;

    /// The extent of the calibration points in the layer's projection. With `flipY` the top is
    /// the largest y (north) and the bottom the smallest.
    double projectedLeft = 0.0;
    double projectedTop = 0.0;
    double projectedRight = 0.0;
    double projectedBottom = 0.0;
    /// WGS 84 longitude/latitude in degrees to the layer's projection and back; null before
    /// open() (layers of one map with the same definition share one).
    std::shared_ptr<const ProjectionTransform> projectionHandle;
    bool flipY = true;
    /// Whether tiles can be drawn from the layer: its sizes and chunk sizes are positive and
    /// its projected box has an area (two calibration points that differ in x and in y).
    /// A layer that is not drawable is kept and draws nothing.
    bool drawable = false;
};
