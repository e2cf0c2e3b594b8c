#pragma once

#include <QFile>
#include <QGeoRectangle>
#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

#include "genericonlinemap/rmap/rmaplayer.h"

class MFBoundingBox;
class ProjectionTransform;

/// Reader of an RMap raster map: one file beginning with "CompeGPSRasterImage" that holds the
/// map image as a pyramid of layers cut into JPEG tiles, and a text block with the version,
/// projection, datum, name and the reference points that place the image on the earth.
///
/// open() reads the header, the layers and their tile offsets and the text block, sets up the
/// map's projection and calibrates the raster (its extent in map units, the resolution of
/// every layer, the geographic box and the default zoom). Every count, size and offset of the
/// file is checked against the file's size before anything is read or allocated, so a broken
/// or hostile file fails to open and never makes the reader read past its end.
///
/// The map catalogue opens a reader of its own to take the name, description, box and zoom
/// values of a new map; the RMap tile provider keeps one open reader for the map on display.
/// A reader is opened once and used by one thread at a time; readers share nothing (each has
/// its own file and its own PROJ context). Failures are reported by open()'s result and the
/// log ("vordanthis.genericonlinemap.rastermaps"); the getters are meaningful only after a
/// successful open().
class RMapFile
{
public:
    /// Map-projection edges of a latitude/longitude box: the x range and the y edges nearer
    /// to and farther from the raster origin.
    struct ProjectedBox {
        double minX = 0.0;
        double maxX = 0.0;
        double nearY = 0.0;
        double farY = 0.0;
    };

    RMapFile();
    ~RMapFile();
    RMapFile(const RMapFile &) = delete;
    RMapFile &operator=(const RMapFile &) = delete;

    /// Reads the file at `path`. True when the file was read and the projection and the
    /// calibration succeeded; the file then stays open for the tiles. When `errorMessage` is
    /// given, a projection and datum the reader cannot handle put the text for the user into
    /// it; other failures leave it unchanged.
    bool open(const QString &path, QString *errorMessage = nullptr);

    QGeoRectangle getBoundingBox() const { return m_boundingBox; }
    int getMinZoom() const { return m_minZoom; }
    int getMaxZoom() const { return m_maxZoom; }
    int getDefaultZoom() const { return m_defaultZoom; }
    /// The version, projection, datum and writer lines of the file, each followed by "\n".
    QString getDescription() const { return m_description; }
    /// The "Bitmap=" name, else the file's complete base name ("alps.topo" of "alps.topo.rmap").
    QString getName() const;

    /// Builds the map projection from the file's projection and datum values; false when
    /// PROJ cannot use the definition they give. Sets originAtTop for geographic and
    /// Mercator maps.
    bool initProjection(const QString &projection, const QString &datum);
    /// Projects the four corners of a latitude/longitude box into the map projection. False,
    /// with `result` untouched, when a corner does not transform (it lies outside the
    /// projection's domain) or no projection is set.
    bool projectBoundingBox(const MFBoundingBox &box, ProjectedBox *result) const;
    /// The layer whose x resolution fits `resolution` (map units per pixel) best: layer 0
    /// when it is finer than the full image, the last layer when it is coarser than the
    /// coarsest, else the nearest (the earlier one on a tie). A successful open() guarantees
    /// a layer; before it, the result is an empty layer that belongs to no reader.
    const RMapLayer &findLayerForResolution(double resolution) const;

    /// Draws the web-Mercator tile (x, y) of `zoom` as a tileSize × tileSize ARGB32 image,
    /// transparent where the map has no image; null only for a tile size of 0 or less.
    /// The layer whose resolution fits the tile is chosen; each of its JPEG tiles that
    /// touches the requested tile is read, decoded and warped onto it through the affine
    /// transform its four projected corners give (scaled smoothly when `smooth` is set). A
    /// tile outside the map's box is answered without reading the file. Corners that do
    /// not transform are never drawn from: when the requested tile itself does not project
    /// (it reaches outside the projection's domain), the coarsest layer is drawn whole,
    /// tile by tile, leaving out source tiles with a corner that fails. A source tile that
    /// cannot be read or decoded (its offset outside the file, broken JPEG data, an image
    /// larger than the file's tile size) stays transparent.
    /// Requires a successful open(); not reentrant (the canvas and the file position belong
    /// to the reader).
    QImage getTile(int x, int y, int zoom, int tileSize, bool smooth);
    /// Source tiles read from the file by getTile() since open() (a hook for the tests).
    int getTileReadCount() const { return m_tileReadCount; }

    const QVector<RMapLayer> &getLayers() const { return m_layers; }
    qint32 getWidth() const { return m_width; }
    qint32 getHeight() const { return m_height; }
    qint32 getTileWidth() const { return m_tileWidth; }
    qint32 getTileHeight() const { return m_tileHeight; }
    /// The raster origin is the top edge (geographic and Mercator maps), else the bottom edge.
    bool isOriginAtTop() const { return m_originAtTop; }
    double getOriginX() const { return m_originX; }
    double getOriginY() const { return m_originY; }
    double getEndX() const { return m_endX; }
    double getEndY() const { return m_endY; }
    double getResolutionX() const { return m_resolutionX; }
    double getResolutionY() const { return m_resolutionY; }
    /// The PROJ definition the reader built from the file; empty until a projection is set.
    QString getProjectionDefinition() const { return m_projectionDefinition; }
    /// The map projection; null until open() set it. Its forward direction takes WGS 84
    /// longitude/latitude in degrees to map units.
    const ProjectionTransform *getMapProjection() const { return m_mapProjection.get(); }

private:
    /// A reference point of the map-data block: fields 3 and 4 of its line.
    struct ReferencePoint {
        double x = 0.0;
        double y = 0.0;
    };

    bool readHeader(qint64 fileSize);
    bool readLayers(qint64 fileSize);
    bool readMapData(qint64 fileSize, QStringList *lines);
    bool parseLines(const QStringList &lines, QString *projection, QString *datum);
    bool setUpProjection(const QString &projection, const QString &datum, QString *errorMessage);
    bool calibrate();
    void chooseDefaultZoom();
    bool fail();
    QImage readTileImage(const RMapLayer &layer, int fileRow, int column);

    QFile m_file;
    QGeoRectangle m_boundingBox;
    QString m_name;
    QString m_description;
    int m_minZoom = 0;
    int m_maxZoom = 0;
    int m_defaultZoom = 0;
    bool m_originAtTop = false;
    qint32 m_width = 0;
    qint32 m_height = 0;
    qint32 m_tileWidth = 0;
    qint32 m_tileHeight = 0;
    qint64 m_mapDataOffset = 0;
    QVector<RMapLayer> m_layers;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_endX = 0.0;
    double m_endY = 0.0;
    double m_resolutionX = 0.0;
    double m_resolutionY = 0.0;
    QVector<ReferencePoint> m_referencePoints;
    bool m_projectedPoints = false;
    QString m_projectionDefinition;
    std::unique_ptr<ProjectionTransform> m_mapProjection;
    /// Reused by getTile() while the tile size stays.
    QImage m_canvas;
    int m_tileReadCount = 0;
};
