#include "genericonlinemap/rmap/rmapfile.h"

#include <QDataStream>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QImageReader>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

#include "genericonlinemap/rastermapslogging.h"
#include "genericonlinemap/rastertilecanvas.h"
#include "genericonlinemap/screencorners.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "settings/units/projectiontransform.h"

namespace {

const char MAGIC[] = "CompeGPSRasterImage";
const int MAGIC_SIZE = 19;
// Magic, three sub-format words, width, height, two skipped words, tile width and height,
// the map-data offset, one skipped word and the layer count.
const qint64 HEADER_SIZE = 71;
const qint64 LAYER_RECORD_SIZE = 16; // width, height, tilesX, tilesY
const qint64 MAP_DATA_HEAD_SIZE = 8; // one skipped word and the text length
// Limits no real map reaches (a pyramid of halving layers needs at most 32 layers; a map of
// 16 million tiles is a hundred times larger than any known one). With the checks against the
// file's size they keep a sparse or hostile file from allocating more than a few hundred MB.
const qint32 MAX_LAYERS = 256;
const qint64 MAX_TILES = qint64(1) << 24;
const qint32 MAX_MAP_DATA_LENGTH = 16 << 20;
const int DEFAULT_ZOOM_TILE_SIZE = 256;
const int MIN_ZOOM = 0;
const int MAX_ZOOM = 22;

// Source tiles read beyond the ones that cover the requested tile's projected box, on every
// side: the box of a tile far from the map's central meridian is skewed against the grid.
const int TILE_MARGIN = 5;
// Allowance for the curvature of projected tile edges when a source tile's footprint is
// tested before its image is read.
const double FOOTPRINT_TOLERANCE = 1.0;
// The largest source tile decoded (64 MB as ARGB32); real maps use tiles of a few hundred
// pixels.
const qint64 MAX_TILE_PIXELS = qint64(4096) * 4096;
// A tile record starts with two skipped int32 before its JPEG data.
const qint64 TILE_RECORD_HEAD_SIZE = 8;

const char FALLBACK_DEFINITION[] = " +proj=longlat +datum=WGS84 +units=m +no_defs";

// The value of a keyed line: the text between its first "=" and the next one (or the end).
QString valueOf(const QString &line)
{
    return line.split(QLatin1Char('=')).value(1);
}

bool isOnTheGlobe(double longitude, double latitude)
{
    return QGeoCoordinate(latitude, longitude).isValid();
}

} // namespace

RMapFile::RMapFile() = default;

RMapFile::~RMapFile()
{
    if (m_file.isOpen())
        m_file.close();
}

QString RMapFile::getName() const
{
    if (!m_name.isEmpty() || m_file.fileName().isEmpty())
        return m_name;
    return QFileInfo(m_file.fileName()).completeBaseName();
}

bool RMapFile::fail()
{
    m_file.close();
    return false;
}

bool RMapFile::open(const QString &path, QString *errorMessage)
{
    if (m_file.isOpen())
        m_file.close();
    m_tileReadCount = 0;
    m_layers.clear();
    m_referencePoints.clear();
    m_projectedPoints = false;
    m_originAtTop = false;
    m_mapProjection.reset();
    m_projectionDefinition.clear();

    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRasterMaps).noquote() << QStringLiteral("Error opening ") + m_file.fileName();
        return false;
    }
    const qint64 fileSize = m_file.size();

    if (!readHeader(fileSize) || !readLayers(fileSize))
        return fail();
    QStringList lines;
    if (!readMapData(fileSize, &lines))
        return fail();
    QString projection;
    QString datum;
    if (!parseLines(lines, &projection, &datum))
        return fail();
    if (!setUpProjection(projection, datum, errorMessage))
        return fail();
    if (!calibrate())
        return fail();
    return true;
}

// Header fields in file order; every size must be positive and everything the header
// announces (the layer offsets, the map-data block) must lie inside the file.
bool RMapFile::readHeader(qint64 fileSize)
{
    QDataStream stream(&m_file);
    stream.setByteOrder(QDataStream::LittleEndian);

    char magic[MAGIC_SIZE + 1] = {};
    stream.readRawData(magic, MAGIC_SIZE);
    if (qstrcmp(magic, MAGIC) != 0) {
        qCDebug(lcRasterMaps).noquote() << "The file is not a CompeGPSRasterImage";
        return false;
    }

    qint32 subFormat1 = 0;
    qint32 subFormat2 = 0;
    qint32 subFormat3 = 0;
    stream >> subFormat1 >> subFormat2 >> subFormat3;
    if (subFormat1 != 10 || subFormat2 != 7) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("Unkown sub format %1, %2, %3").arg(subFormat1).arg(subFormat2).arg(subFormat3);
    }

    qint32 storedHeight = 0;
    qint32 skipped = 0;
    qint32 layerCount = 0;
    stream >> m_width >> storedHeight >> skipped >> skipped >> m_tileWidth >> m_tileHeight >> m_mapDataOffset >> skipped
        >> layerCount;
    // The height is stored negated; the negation of the smallest int32 is no int32.
    m_height = storedHeight == std::numeric_limits<qint32>::min() ? 0 : -storedHeight;

    if (fileSize < HEADER_SIZE) {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("RMap header: the file ends after %1 bytes").arg(fileSize);
        return false;
    }
    if (m_width <= 0 || m_height <= 0) {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("RMap header: image size %1 x %2 is not positive")
                                               .arg(m_width)
                                               .arg(-qint64(storedHeight));
        return false;
    }
    if (m_tileWidth <= 0 || m_tileHeight <= 0) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("RMap header: tile size %1 x %2 is not positive").arg(m_tileWidth).arg(m_tileHeight);
        return false;
    }
    // Each layer needs its offset in the header and its record somewhere in the file.
    if (layerCount <= 0 || layerCount > MAX_LAYERS || layerCount > (fileSize - HEADER_SIZE) / (8 + LAYER_RECORD_SIZE)) {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("RMap header: layer count %1 does not fit a file of %2 bytes")
                                               .arg(layerCount)
                                               .arg(fileSize);
        return false;
    }
    if (m_mapDataOffset < 0 || m_mapDataOffset > fileSize - MAP_DATA_HEAD_SIZE) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("RMap header: map-data offset %1 lies outside the file").arg(m_mapDataOffset);
        return false;
    }

    m_layers.resize(layerCount);
    for (RMapLayer &layer : m_layers)
        stream >> layer.offset;
    return true;
}

// The layer records. Besides each record lying inside the file, the records and tile tables
// of all layers together must fit into the file (in a real file they are disjoint), so that
// the offsets read never take more memory than the file's size.
bool RMapFile::readLayers(qint64 fileSize)
{
    QDataStream stream(&m_file);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint64 budget = fileSize - HEADER_SIZE - 8 * qint64(m_layers.size());
    qint64 tilesLeft = MAX_TILES;

    for (int index = 0; index < m_layers.size(); ++index) {
        RMapLayer &layer = m_layers[index];
        if (layer.offset < 0 || layer.offset > fileSize - LAYER_RECORD_SIZE) {
            qCDebug(lcRasterMaps).noquote()
                << QStringLiteral("RMap layer %1: offset %2 lies outside the file").arg(index).arg(layer.offset);
            return false;
        }
        m_file.seek(layer.offset);
        stream >> layer.width >> layer.height >> layer.tilesX >> layer.tilesY;
        if (layer.width <= 0 || layer.height == 0 || layer.height == std::numeric_limits<qint32>::min()) {
            qCDebug(lcRasterMaps).noquote() << QStringLiteral("RMap layer %1: size %2 x %3 is not positive")
                                                   .arg(index)
                                                   .arg(layer.width)
                                                   .arg(layer.height);
            return false;
        }
        const qint64 tiles = qint64(layer.tilesX) * qint64(layer.tilesY);
        const qint64 room = std::min(fileSize - layer.offset, budget) - LAYER_RECORD_SIZE;
        if (layer.tilesX < 0 || layer.tilesY < 0 || room < 0 || tiles > room / 8 || tiles > tilesLeft) {
            qCDebug(lcRasterMaps).noquote()
                << QStringLiteral("RMap layer %1: tile grid %2 x %3 does not fit a file of %4 bytes")
                       .arg(index)
                       .arg(layer.tilesX)
                       .arg(layer.tilesY)
                       .arg(fileSize);
            return false;
        }
        budget -= LAYER_RECORD_SIZE + 8 * tiles;
        tilesLeft -= tiles;
        layer.tileOffsets.resize(int(tiles));
        for (qint64 &offset : layer.tileOffsets)
            stream >> offset;
    }
    return true;
}

// The map-data block: its text up to the first NUL, as Latin-1, split at every CR LF.
bool RMapFile::readMapData(qint64 fileSize, QStringList *lines)
{
    QDataStream stream(&m_file);
    stream.setByteOrder(QDataStream::LittleEndian);
    m_file.seek(m_mapDataOffset);
    qint32 skipped = 0;
    qint32 length = 0;
    stream >> skipped >> length;
    if (length < 0 || length > MAX_MAP_DATA_LENGTH || length > fileSize - m_mapDataOffset - MAP_DATA_HEAD_SIZE) {
        qCDebug(lcRasterMaps).noquote()
            << QStringLiteral("RMap map data: length %1 does not fit a file of %2 bytes").arg(length).arg(fileSize);
        return false;
    }
    QByteArray text(length, '\0');
    stream.readRawData(text.data(), length);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    *lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    return true;
}

bool RMapFile::parseLines(const QStringList &lines, QString *projection, QString *datum)
{
    m_name.clear();
    m_description.clear();
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Version="))) {
            const QString value = valueOf(line);
            if (value != QLatin1String("2")) {
                qCDebug(lcRasterMaps).noquote() << QStringLiteral("Unkown version ") + value;
                return false;
            }
            m_description += line + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("Projection="))) {
            *projection = valueOf(line);
            m_description += line + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("Datum="))) {
            *datum = valueOf(line);
            if (*datum != QLatin1String("WGS 84"))
                qCDebug(lcRasterMaps).noquote() << QStringLiteral("Possible unsupported datum ") + *datum;
            m_description += line + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("VerCompeGPS="))) {
            m_description += line + QLatin1Char('\n');
        } else if (line.startsWith(QLatin1String("Bitmap="))) {
            m_name = valueOf(line);
        } else if (line.startsWith(QLatin1Char('P'))) {
            // Fields 0 and 1 are the point's pixel position, which the calibration does not
            // use; field 2 is its kind: "A" or empty for degrees, else map units.
            const QStringList fields = valueOf(line).split(QLatin1Char(','));
            if (fields.size() < 5) {
                qCDebug(lcRasterMaps).noquote()
                    << QStringLiteral("Failed to read reference point %1").arg(fields.size());
                return false;
            }
            const QString &kind = fields.at(2);
            if (!kind.isEmpty() && kind != QLatin1String("A"))
                m_projectedPoints = true;
            ReferencePoint point;
            point.x = fields.at(3).toDouble();
            point.y = fields.at(4).toDouble();
            m_referencePoints.append(point);
        }
    }
    return true;
}

bool RMapFile::setUpProjection(const QString &projection, const QString &datum, QString *errorMessage)
{
    if (projection.isEmpty() || datum.isEmpty()) {
        m_originAtTop = true;
        m_projectionDefinition = QLatin1String(FALLBACK_DEFINITION);
        m_mapProjection = ProjectionTransform::create(m_projectionDefinition);
        return m_mapProjection != nullptr;
    }
    if (!initProjection(projection, datum)) {
        const QString text =
            QStringLiteral("Unknown projection and datum (%1%2). Please contact us.").arg(projection, datum);
        qCDebug(lcRasterMaps).noquote() << text;
        if (errorMessage)
            *errorMessage = text;
        return false;
    }
    return true;
}

bool RMapFile::initProjection(const QString &projection, const QString &datum)
{
    QString definition;
    if (projection.startsWith(QLatin1String("0,UTM"))) {
        // A value without zone and hemisphere builds no definition.
        const QStringList fields = projection.split(QLatin1Char(','));
        if (fields.size() >= 4) {
            bool ok = false;
            int zone = fields.at(2).toInt(&ok, 10);
            if (!ok)
                zone = 0;
            const QString south = fields.at(3) == QLatin1String("N") ? QString() : QStringLiteral("+south");
            definition += QStringLiteral("+proj=utm +zone=%1 %2").arg(zone).arg(south);
        }
    } else if (projection.startsWith(QLatin1String("1,"))) {
        definition += QLatin1String("+proj=longlat");
        m_originAtTop = true;
    } else if (projection.startsWith(QLatin1String("2,"))) {
        definition += QLatin1String("+proj=merc");
        m_originAtTop = true;
    } else if (projection.startsWith(QLatin1String("3,"))) {
        // Fields 2, 3, 5 and 6 are pasted into the definition: each must be a plain number,
        // or the file could add PROJ parameters of its own.
        const QStringList fields = projection.split(QLatin1Char(','));
        QStringList numbers;
        if (fields.size() >= 7) {
            for (int index : {2, 3, 5, 6})
                numbers.append(fields.at(index).trimmed());
        }
        const bool usable =
            numbers.size() == 4 && std::all_of(numbers.cbegin(), numbers.cend(), &ProjectionTransform::isPlainNumber);
        if (usable) {
            definition += QStringLiteral("+proj=tmerc +lon_0=%1 +lat_0=%2 +k=1 +x_0=%3 +y_0=%4")
                              .arg(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
        } else {
            definition += QLatin1String("+proj=merc");
            qCWarning(lcRasterMaps).noquote() << QStringLiteral("Invalid projection string: ") + projection;
        }
    } else if (projection.startsWith(QLatin1String("114,"))) {
        definition += QLatin1String("+proj=tmerc +lat_0=0 +lon_0=12 +k=1 +x_0=4500000 +y_0=0");
    } else if (projection.startsWith(QLatin1String("117,"))) {
        definition += QLatin1String("+proj=tmerc +lat_0=0 +lon_0=9  +k=1 +x_0=3500000 +y_0=0");
    }

    if (datum == QLatin1String("WGS 84"))
        definition += QLatin1String(" +datum=WGS84 +units=m +no_defs");
    else if (datum == QLatin1String("Potsdam Rauenberg DHDN"))
        definition += QLatin1String(" +ellps=bessel +towgs84=606,23,413,0,0,0,0 +units=m +no_defs");

    m_projectionDefinition = definition;
    // Without a projection term PROJ would make a geographic system of the datum alone.
    if (!definition.contains(QLatin1String("+proj=")))
        return false;
    m_mapProjection = ProjectionTransform::create(definition);
    if (!m_mapProjection)
        return false;
    qCDebug(lcRasterMaps).noquote() << "source rmap:" << m_mapProjection->definitionText();
    return true;
}

// The rectangle the reference points span is taken as the whole image. A point that does not
// transform (outside the projection's domain, or not on the globe) is left out; when the rest
// spans no area there is nothing to calibrate with.
bool RMapFile::calibrate()
{
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    double north = -std::numeric_limits<double>::max();
    double south = std::numeric_limits<double>::max();
    double east = -std::numeric_limits<double>::max();
    double west = std::numeric_limits<double>::max();
    int used = 0;

    for (int index = 0; index < m_referencePoints.size(); ++index) {
        const ReferencePoint &point = m_referencePoints.at(index);
        double x = point.x;
        double y = point.y;
        double longitude = point.x;
        double latitude = point.y;
        bool transformed = false;
        if (m_projectedPoints) {
            transformed = m_mapProjection->inverse(longitude, latitude) && isOnTheGlobe(longitude, latitude);
        } else {
            transformed = isOnTheGlobe(longitude, latitude) && m_mapProjection->forward(x, y);
        }
        if (!transformed) {
            qCDebug(lcRasterMaps).noquote()
                << QStringLiteral("RMap calibration: reference point %1 (%2, %3) does not transform and is left out")
                       .arg(index)
                       .arg(point.x, 0, 'g', 12)
                       .arg(point.y, 0, 'g', 12);
            continue;
        }
        ++used;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        north = std::max(north, latitude);
        south = std::min(south, latitude);
        east = std::max(east, longitude);
        west = std::min(west, longitude);
    }
    if (used == 0 || !(maxX > minX) || !(maxY > minY)) {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral(
                                               "RMap calibration: the %1 usable of %2 reference points span no area")
                                               .arg(used)
                                               .arg(m_referencePoints.size());
        return false;
    }

    m_originX = minX;
    m_endX = maxX;
    m_originY = m_originAtTop ? maxY : minY;
    m_endY = m_originAtTop ? minY : maxY;
    m_boundingBox = QGeoRectangle(QGeoCoordinate(north, west), QGeoCoordinate(south, east));

    m_resolutionX = (m_endX - m_originX) / m_width;
    m_resolutionY = (m_endY - m_originY) / m_height;
    const RMapLayer &full = m_layers.first();
    for (RMapLayer &layer : m_layers) {
        layer.resolutionX = double(full.width) * m_resolutionX / layer.width;
        layer.resolutionY = double(full.height) * m_resolutionY / layer.height;
    }

    m_minZoom = MIN_ZOOM;
    m_maxZoom = MAX_ZOOM;
    chooseDefaultZoom();
    return true;
}

// The first zoom at which the web-Mercator tile at the map's north-west corner asks for a
// layer between the full image and the coarsest one. A zoom whose tile does not project (at
// low zooms a tile reaches far outside a transverse Mercator zone) is skipped.
void RMapFile::chooseDefaultZoom()
{
    const QGeoCoordinate topLeft = m_boundingBox.topLeft();
    for (int zoom = MIN_ZOOM; zoom <= MAX_ZOOM; ++zoom) {
        const MFTile tile(MFMercatorProjection::longitudeToTileX(topLeft.longitude(), zoom),
                          MFMercatorProjection::latitudeToTileY(topLeft.latitude(), zoom), zoom,
                          DEFAULT_ZOOM_TILE_SIZE);
        ProjectedBox box;
        if (!projectBoundingBox(tile.getBoundingBox(), &box))
            continue;
        const RMapLayer &layer = findLayerForResolution((box.maxX - box.minX) / DEFAULT_ZOOM_TILE_SIZE);
        if (&layer != &m_layers.first() && &layer != &m_layers.last()) {
            m_defaultZoom = zoom;
            return;
        }
    }
}

bool RMapFile::projectBoundingBox(const MFBoundingBox &box, ProjectedBox *result) const
{
    if (!m_mapProjection)
        return false;
    const double corners[4][2] = {{box.minLongitude, box.maxLatitude},
                                  {box.maxLongitude, box.maxLatitude},
                                  {box.maxLongitude, box.minLatitude},
                                  {box.minLongitude, box.minLatitude}};
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    for (const auto &corner : corners) {
        double x = corner[0];
        double y = corner[1];
        if (!isOnTheGlobe(x, y) || !m_mapProjection->forward(x, y))
            return false;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    result->minX = minX;
    result->maxX = maxX;
    result->nearY = m_originAtTop ? maxY : minY;
    result->farY = m_originAtTop ? minY : maxY;
    return true;
}

const RMapLayer &RMapFile::findLayerForResolution(double resolution) const
{
    static const RMapLayer noLayer;
    if (m_layers.isEmpty())
        return noLayer;
    if (m_layers.first().resolutionX > resolution)
        return m_layers.first();
    if (resolution > m_layers.last().resolutionX)
        return m_layers.last();
    int best = 0;
    double bestDistance = std::abs(m_layers.first().resolutionX - resolution);
    for (int index = 1; index < m_layers.size(); ++index) {
        const double distance = std::abs(m_layers.at(index).resolutionX - resolution);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return m_layers.at(best);
}

// The source tile (fileRow, column) of the layer, or a null image when its offset lies
// outside the file or its data is no JPEG image within the file's tile size and
// MAX_TILE_PIXELS (which bound the memory one tile can take).
QImage RMapFile::readTileImage(const RMapLayer &layer, int fileRow, int column)
{
    const qint64 index = qint64(fileRow) * layer.tilesX + column;
    const qint64 offset = index >= 0 && index < layer.tileOffsets.size() ? layer.tileOffsets.at(int(index)) : -1;
    QImage image;
    if (offset >= 0 && offset <= m_file.size() - TILE_RECORD_HEAD_SIZE && m_file.seek(offset + TILE_RECORD_HEAD_SIZE)) {
        ++m_tileReadCount;
        QImageReader reader(&m_file, "JPG");
        reader.setDecideFormatFromContent(false);
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty() && size.width() <= m_tileWidth && size.height() <= m_tileHeight
            && qint64(size.width()) * size.height() <= MAX_TILE_PIXELS)
            image = reader.read();
    }
    if (image.isNull())
        qCDebug(lcRasterMaps).noquote() << "Image is null";
    return image;
}

QImage RMapFile::getTile(int x, int y, int zoom, int tileSize, bool smooth)
{
    if (!RasterTileCanvas::reset(&m_canvas, tileSize))
        return QImage();

    const MFTile tile(x, y, zoom, tileSize);
    const MFBoundingBox box = tile.getBoundingBox();
    const QGeoRectangle tileBox = RasterTileCanvas::geoRectangle(tile);
    if (m_layers.isEmpty() || !m_mapProjection || !m_boundingBox.intersects(tileBox))
        return m_canvas.copy();

    // The layer and its range of source tiles. A requested tile that does not project is
    // so large that the coarsest layer shows the whole map on it.
    const RMapLayer *layer = &m_layers.last();
    int col0 = 0;
    int col1 = layer->tilesX;
    int row0 = 0;
    int row1 = layer->tilesY;
    ProjectedBox projected;
    if (projectBoundingBox(box, &projected)) {
        layer = &findLayerForResolution((projected.maxX - projected.minX) / tileSize);
        const double stepX = double(m_tileWidth) * layer->resolutionX;
        const double stepY = double(m_tileHeight) * layer->resolutionY;
        col0 = ScreenCorners::clampedIndex(std::floor((projected.minX - m_originX) / stepX) - TILE_MARGIN, 0,
                                           layer->tilesX);
        col1 = ScreenCorners::clampedIndex(std::ceil((projected.maxX - m_originX) / stepX) + TILE_MARGIN, 0,
                                           layer->tilesX);
        row0 = ScreenCorners::clampedIndex(std::floor((projected.nearY - m_originY) / stepY) - TILE_MARGIN, 0,
                                           layer->tilesY);
        row1 = ScreenCorners::clampedIndex(std::ceil((projected.farY - m_originY) / stepY) + TILE_MARGIN, 0,
                                           layer->tilesY);
    } else {
        qCDebug(lcRasterMaps).noquote() << QStringLiteral(
                                               "RMap tile %1/%2/%3 does not project; drawing the coarsest layer")
                                               .arg(zoom)
                                               .arg(x)
                                               .arg(y);
    }

    // Rows count from the raster origin. Below an origin at the bottom, the bottom row holds
    // what is left of the height after the full rows (a whole tile when nothing is left),
    // and the rows above it stack edge to edge.
    const qint64 layerHeight = std::abs(qint64(layer->height));
    qint64 rem = layerHeight % m_tileHeight;
    if (rem == 0)
        rem = m_tileHeight;
    const double resolutionX = layer->resolutionX;
    const double resolutionY = layer->resolutionY;
    const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, tileSize);
    const MFPoint origin = tile.getOrigin();

    // Map units to pixels of the requested tile; false when the point does not transform.
    const auto toPixel = [&](double mapX, double mapY, QPointF *pixel) {
        double longitude = mapX;
        double latitude = mapY;
        if (!m_mapProjection->inverse(longitude, latitude) || !std::isfinite(longitude) || !std::isfinite(latitude))
            return false;
        const double px = MFMercatorProjection::longitudeToPixelX(longitude, mapSize) - origin.x;
        const double py = MFMercatorProjection::latitudeToPixelY(latitude, mapSize) - origin.y;
        if (!std::isfinite(px) || !std::isfinite(py))
            return false;
        *pixel = QPointF(px, py);
        return true;
    };
    // The screen corners of an image of width × height pixels at source tile (row, column).
    const auto placeTile = [&](int row, int column, int width, int height, ScreenCorners *corners) {
        const double left = m_originX + double(column) * m_tileWidth * resolutionX;
        const double right = m_originX + (double(column) * m_tileWidth + width) * resolutionX;
        double nearRows = 0.0;
        if (m_originAtTop)
            nearRows = double(row) * m_tileHeight;
        else if (row > 0)
            nearRows = double(row - 1) * m_tileHeight + double(rem);
        const double nearY = m_originY + nearRows * resolutionY;
        const double farY = m_originY + (nearRows + height) * resolutionY;
        QPointF points[4];
        if (!toPixel(left, nearY, &points[0]) || !toPixel(right, nearY, &points[1]) || !toPixel(right, farY, &points[2])
            || !toPixel(left, farY, &points[3]))
            return false;
        *corners = ScreenCorners::fromPoints(points);
        return true;
    };

    const QRectF canvasRect(0, 0, tileSize, tileSize);
    const QRectF footprintRect =
        canvasRect.adjusted(-FOOTPRINT_TOLERANCE, -FOOTPRINT_TOLERANCE, FOOTPRINT_TOLERANCE, FOOTPRINT_TOLERANCE);
    QPainter painter(&m_canvas);
    for (int row = row0; row < row1; ++row) {
        const int fileRow = m_originAtTop ? row : layer->tilesY - 1 - row;
        for (int column = col0; column < col1; ++column) {
            // A full-size tile at this place holds any smaller edge tile: when it misses the
            // requested tile, so does the image, which is then not read.
            ScreenCorners corners;
            if (!placeTile(row, column, m_tileWidth, m_tileHeight, &corners)
                || !corners.bounds.intersects(footprintRect))
                continue;
            const QImage image = readTileImage(*layer, fileRow, column);
            if (image.isNull())
                continue;
            const int imageWidth = image.width();
            const int imageHeight = image.height();
            // Edge tiles are smaller than the footprint and are placed again.
            const bool fullSize = imageWidth == m_tileWidth && imageHeight == m_tileHeight;
            if ((!fullSize && !placeTile(row, column, imageWidth, imageHeight, &corners))
                || !corners.bounds.intersects(canvasRect))
                continue;

            corners.draw(&painter, image, smooth);
        }
    }
    painter.end();
    return m_canvas.copy();
}
