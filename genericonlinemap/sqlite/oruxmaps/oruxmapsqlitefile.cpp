#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QHash>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "genericonlinemap/rastermapslogging.h"
#include "genericonlinemap/rastertilecanvas.h"
#include "genericonlinemap/screencorners.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "platform/sqlite/sqliteboundedcolumn.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/units/projectiontransform.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;

namespace {

const char EXCEPTION_LABEL[] = "Exception Occured in OruxmapsSqlite: ";
const char TILES_TABLE[] = "tiles";
const char SQL_TABLE_INFO[] = "PRAGMA table_info(%1);";
const char SQL_ZOOM_RANGE[] = "SELECT min(z), max(z) FROM tiles;";
const char SQL_TABLE_EXISTS[] = "SELECT name FROM sqlite_master WHERE type='table' AND name=?1;";
const char *const REQUIRED_COLUMNS[] = {"x", "y", "z", "image"};

const char UTM_PREFIX[] = "UTM,";
const char SWISS_GRID[] = "(SUI) Swiss Grid";
const char TMERC_PREFIX[] = "Transverse Mercator,";
const char WGS84_TERMS[] = "+datum=WGS84 +units=m +no_defs";
const char SWISS_PROJECTION[] = "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 "
                                "+x_0=2600000 +y_0=1200000";
const char SWISS_TERMS[] = "+ellps=bessel +towgs84=674.374,15.056,405.346,0,0,0,0 +units=m +no_defs";
const char MERCATOR_PROJECTION[] = "+proj=merc";

const double LARGEST = std::numeric_limits<double>::max();

// Row, column, then the chunk's image and its length: an image over the limit is never read
// (see boundedColumns).
const QString SQL_CHUNKS = QStringLiteral("SELECT y, x, ")
                           + vdsqlite::boundedColumns(QStringLiteral("image"), OruxmapsSqliteFile::MAX_CHUNK_BYTES)
                           + QStringLiteral(" FROM tiles WHERE y>=%1 AND y<=%2 AND x>=%3 AND x<=%4 AND z=%5 LIMIT %6");
// At most this many chunks are drawn into one tile.
const int CHUNK_LIMIT = 100;
// The largest chunk decoded (64 MB as ARGB32); real maps use chunks of a few hundred pixels.
const qint64 MAX_CHUNK_PIXELS = qint64(4096) * 4096;
// The largest chunk grid a layer may have along one side; beyond it the query's range is cut
// (the rows beyond lie outside the layer and would be clipped anyway).
const int MAX_GRID = 1 << 24;

// The chunk's image, or a null image when the bytes do not decode or the image is too large.
QImage decodeChunk(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MAX_CHUNK_PIXELS)
        return QImage();
    QImage image = reader.read();
    if (qint64(image.width()) * image.height() > MAX_CHUNK_PIXELS)
        return QImage();
    return image;
}

// Chunks along one side of a layer of `pixels` cut into chunks of `chunkPixels`.
int gridSize(double pixels, int chunkPixels)
{
    return ScreenCorners::clampedIndex(std::ceil(pixels / chunkPixels), 0, MAX_GRID);
}

} // namespace

OruxmapsSqliteFile::OruxmapsSqliteFile(const QString &path)
    : m_path(path)
{
}

OruxmapsSqliteFile::~OruxmapsSqliteFile()
{
    releaseDatabase();
}

void OruxmapsSqliteFile::releaseDatabase()
{
    m_statement.reset();
    m_database.reset();
}

QString OruxmapsSqliteFile::getName() const
{
    return m_calibration ? m_calibration->mapName : QString();
}

QGeoRectangle OruxmapsSqliteFile::getBoundingBox() const
{
    if (!m_calibration || m_calibration->layers.isEmpty())
        return QGeoRectangle();
    const OruxmapsMapLayer &first = m_calibration->layers.constFirst();
    return QGeoRectangle(QGeoCoordinate(first.maxLat, first.minLon), QGeoCoordinate(first.minLat, first.maxLon));
}

QString OruxmapsSqliteFile::getDatabasePath() const
{
    const QFileInfo info(m_path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(".db");
}

bool OruxmapsSqliteFile::open(QString *errorMessage)
{
    releaseDatabase();
    m_calibration = OruxmapsCalibration::parseCalibrationFile(m_path);
    if (!m_calibration)
        return false;

    const QString databasePath = getDatabasePath();
    const QFileInfo database(databasePath);
    if (!database.isFile()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("The Oruxmap database file '%1' is missing.").arg(database.fileName());
        return false;
    }
    m_fileSize = database.size();

    if (!openDatabase(databasePath))
        return false;
    return placeLayers(errorMessage);
}

// The database, its columns and the zoom range. On a failure of the SQLite layer the
// statement and the database are released; after a failed column check they stay open.
bool OruxmapsSqliteFile::openDatabase(const QString &databasePath)
{
    try {
        m_database = std::make_unique<SQLiteDatabase>(databasePath, SQLITE_OPEN_READONLY);
        m_statement = std::make_unique<SQLiteStatement>(m_database.get());

        // Only a table: a view could make the queries below run for as long as it likes.
        bool complete = tableExists(QLatin1String(TILES_TABLE), m_statement.get());
        if (complete) {
            QStringList columns;
            m_statement->Prepare(QString::fromLatin1(SQL_TABLE_INFO).arg(QLatin1String(TILES_TABLE)));
            while (m_statement->FetchRow())
                columns.append(m_statement->GetColumnString(QStringLiteral("name")));
            m_statement->FreeQuery();
            for (const char *required : REQUIRED_COLUMNS)
                complete = complete && columns.contains(QLatin1String(required));
        }
        if (!complete) {
            qCDebug(lcRasterMaps).noquote() << "Table does not contain requirde columns";
            return false;
        }

        m_statement->Prepare(QLatin1String(SQL_ZOOM_RANGE));
        if (m_statement->FetchRow()) {
            m_minZoom = m_statement->GetColumnInt(0);
            m_maxZoom = m_statement->GetColumnInt(1);
        }
        m_statement->FreeQuery();
        return true;
    } catch (const SQLiteException &exception) {
        vdsqlite::logException(lcRasterMaps(), QLatin1String(EXCEPTION_LABEL), exception, __FILE__, __LINE__);
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("Error opening file ") + databasePath;
        releaseDatabase();
        return false;
    }
}

// Every layer in file order gets its projection and its projected box; the first definition
// PROJ refuses ends the walk. Layers with the same definition share one projection.
bool OruxmapsSqliteFile::placeLayers(QString *errorMessage)
{
    QHash<QString, std::shared_ptr<const ProjectionTransform>> projections;
    for (int index = 0; index < m_calibration->layers.size(); ++index) {
        OruxmapsMapLayer &layer = m_calibration->layers[index];
        const QString definition = projectionDefinition(layer.chunks.projection);
        std::shared_ptr<const ProjectionTransform> projection = projections.value(definition);
        if (!projection) {
            projection = ProjectionTransform::create(definition);
            if (!projection) {
                qCDebug(lcRasterMaps).noquote() << "ERROR MAP PROJECTION";
                if (errorMessage) {
                    *errorMessage =
                        QStringLiteral("The map projection '%1' could not be determined. Please contact us.")
                            .arg(layer.chunks.projection);
                }
                return false;
            }
            projections.insert(definition, projection);
        }
        layer.projectionHandle = projection;
        layer.flipY = true;
        placeLayer(&layer);
        if (!layer.drawable) {
            qCDebug(lcRasterMaps).noquote()
                << QStringLiteral("Layer %1 (level %2) cannot be placed: size %3 x %4, chunks %5 x %6, "
                                  "%7 calibration points")
                       .arg(index)
                       .arg(layer.layerLevel)
                       .arg(layer.width)
                       .arg(layer.height)
                       .arg(layer.chunks.imgWidth)
                       .arg(layer.chunks.imgHeight)
                       .arg(layer.calibrationPoints.size());
        }
    }
    return true;
}

// The extent of the calibration points in the layer's projection. A point that does not
// transform (outside the projection's domain) is left out.
void OruxmapsSqliteFile::placeLayer(OruxmapsMapLayer *layer)
{
    double left = LARGEST;
    double top = LARGEST;
    double right = -LARGEST;
    double bottom = -LARGEST;
    for (const OruxmapsCalibrationPoint &point : qAsConst(layer->calibrationPoints)) {
        double x = point.longitude;
        double y = point.latitude;
        if (!layer->projectionHandle->forward(x, y))
            continue;
        if (x < left)
            left = x;
        if (y < top)
            top = y;
        if (x > right)
            right = x;
        if (y > bottom)
            bottom = y;
    }
    if (layer->flipY)
        std::swap(top, bottom);
    layer->projectedLeft = left;
    layer->projectedTop = top;
    layer->projectedRight = right;
    layer->projectedBottom = bottom;

    layer->drawable = layer->width > 0 && layer->height > 0 && layer->chunks.imgWidth > 0 && layer->chunks.imgHeight > 0
                      && left < right && std::min(top, bottom) < std::max(top, bottom);
}

QString OruxmapsSqliteFile::projectionDefinition(const QString &projection)
{
    const QStringList fields = projection.split(QLatin1Char(','));
    const QString wgs84Terms = QLatin1String(WGS84_TERMS);
    auto numeric = [&fields](std::initializer_list<int> numbers) {
        return std::all_of(numbers.begin(), numbers.end(),
                           [&fields](int number) { return ProjectionTransform::isPlainNumber(fields.at(number - 1)); });
    };

    QString part;
    QString terms = wgs84Terms;
    if (projection.startsWith(QLatin1String(UTM_PREFIX))) {
        if (fields.size() >= 2 && numeric({2}))
            part = QStringLiteral("+proj=utm +zone=%1").arg(fields.at(1));
    } else if (projection.compare(QLatin1String(SWISS_GRID), Qt::CaseInsensitive) == 0) {
        part = QLatin1String(SWISS_PROJECTION);
        terms = QLatin1String(SWISS_TERMS);
    } else if (projection.startsWith(QLatin1String(TMERC_PREFIX))) {
        if (fields.size() >= 6 && numeric({2, 3, 5, 6})) {
            part = QStringLiteral("+proj=tmerc +lat_0=%1 +lon_0=%2 +k=1 +x_0=%3 +y_0=%4")
                       .arg(fields.at(2), fields.at(1), fields.at(4), fields.at(5));
        }
    } else {
        part = QLatin1String(MERCATOR_PROJECTION);
    }
    return part + QLatin1Char(' ') + terms;
}

bool OruxmapsSqliteFile::tableExists(const QString &table, SQLiteStatement *statement)
{
    statement->Prepare(QLatin1String(SQL_TABLE_EXISTS));
    statement->BindString(1, table);
    const bool exists = statement->FetchRow();
    statement->FreeQuery();
    return exists;
}

// The layer of the target level (zoom clamped to the database's range), or the next finer one
// when no layer has that level; `level` receives the level drawn. Only the exactly matching
// layer is tested against the tile's box: `outside` is set when it misses the tile.
const OruxmapsMapLayer *OruxmapsSqliteFile::chooseLayer(int zoom, const QGeoRectangle &tileBox, bool *outside,
                                                        int *level) const
{
    *outside = false;
    const int target = std::min(std::max(zoom, m_minZoom), m_maxZoom);
    // The position of the last layer of each level seen so far.
    QMap<int, int> levels;
    const QList<OruxmapsMapLayer> &layers = m_calibration->layers;
    for (int index = 0; index < layers.size(); ++index) {
        const OruxmapsMapLayer &layer = layers.at(index);
        levels.insert(layer.layerLevel, index);
        if (layer.layerLevel != target)
            continue;
        const QGeoRectangle layerBox(QGeoCoordinate(layer.maxLat, layer.minLon),
                                     QGeoCoordinate(layer.minLat, layer.maxLon));
        *outside = !layerBox.intersects(tileBox);
        *level = target;
        return *outside ? nullptr : &layer;
    }
    const auto finer = levels.upperBound(target);
    if (finer == levels.cend())
        return nullptr;
    *level = finer.key();
    return &layers.at(finer.value());
}

QImage OruxmapsSqliteFile::getTile(int x, int y, int zoom, int tileSize, bool smooth)
{
    if (!m_database || !m_statement || !m_calibration) {
        qCWarning(lcRasterMaps).noquote() << "Oruxmaps SQLite database not loaded!";
        return QImage();
    }
    if (!RasterTileCanvas::reset(&m_canvas, tileSize))
        return QImage();

    const MFTile tile(x, y, zoom, tileSize);
    const MFBoundingBox box = tile.getBoundingBox();
    const QGeoRectangle tileBox = RasterTileCanvas::geoRectangle(tile);
    bool outside = false;
    int level = 0;
    const OruxmapsMapLayer *layer = chooseLayer(zoom, tileBox, &outside, &level);
    if (outside)
        return m_canvas.copy();
    if (!layer) {
        qCWarning(lcRasterMaps).noquote() << "ptrLayer is nullptr. This should never happen!";
        return m_canvas.copy();
    }
    // Sizes or a projected box that cannot place a chunk draw nothing.
    if (!layer->drawable || !layer->projectionHandle)
        return m_canvas.copy();

    const ProjectionTransform &projection = *layer->projectionHandle;
    const double resX = (layer->projectedRight - layer->projectedLeft) / layer->width;
    const double resY = (layer->projectedBottom - layer->projectedTop) / layer->height;
    const int imgWidth = layer->chunks.imgWidth;
    const int imgHeight = layer->chunks.imgHeight;
    const double chunkW = imgWidth * resX;
    const double chunkH = imgHeight * resY;

    // The chunk range under the tile. A tile with a corner that does not transform is far
    // larger than the map: it takes the whole grid.
    const int columns = gridSize(layer->width, imgWidth);
    const int rows = gridSize(layer->height, imgHeight);
    int xMin = 0;
    int xMax = columns;
    int yMin = 0;
    int yMax = rows;
    double left = LARGEST;
    double top = LARGEST;
    double right = -LARGEST;
    double bottom = -LARGEST;
    bool projected = true;
    const double corners[4][2] = {{box.maxLongitude, box.minLatitude},
                                  {box.minLongitude, box.minLatitude},
                                  {box.minLongitude, box.maxLatitude},
                                  {box.maxLongitude, box.maxLatitude}};
    for (const auto &corner : corners) {
        double cornerX = corner[0];
        double cornerY = corner[1];
        if (!projection.forward(cornerX, cornerY) || !std::isfinite(cornerX) || !std::isfinite(cornerY)) {
            projected = false;
            break;
        }
        left = std::min(left, cornerX);
        right = std::max(right, cornerX);
        top = std::min(top, cornerY);
        bottom = std::max(bottom, cornerY);
    }
    if (projected) {
        if (layer->flipY)
            std::swap(top, bottom);
        xMin = ScreenCorners::clampedIndex(std::floor((left - layer->projectedLeft) / chunkW), 0, columns);
        yMin = ScreenCorners::clampedIndex(std::floor((top - layer->projectedTop) / chunkH), 0, rows);
        xMax = ScreenCorners::clampedIndex(std::ceil((right - layer->projectedLeft) / chunkW), 0, columns);
        yMax = ScreenCorners::clampedIndex(std::ceil((bottom - layer->projectedTop) / chunkH), 0, rows);
    }

    // Chunks are cut at the layer's geographic bounds.
    const MFPoint clipTopLeft =
        MFMercatorProjection::getPixelRelativeToTile(MFLatLong(layer->maxLat, layer->minLon), tile);
    const MFPoint clipBottomRight =
        MFMercatorProjection::getPixelRelativeToTile(MFLatLong(layer->minLat, layer->maxLon), tile);
    const QRectF clip =
        QRectF(QPointF(clipTopLeft.x, clipTopLeft.y), QPointF(clipBottomRight.x, clipBottomRight.y)).normalized();
    const QRectF canvasRect(0, 0, tileSize, tileSize);

    // The tile pixel of a point of the layer's projection; false when it does not transform.
    const auto toPixel = [&](double mapX, double mapY, QPointF *pixel) {
        double longitude = mapX;
        double latitude = mapY;
        if (!projection.inverse(longitude, latitude) || !std::isfinite(longitude) || !std::isfinite(latitude))
            return false;
        const MFPoint point = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(latitude, longitude), tile);
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return false;
        *pixel = QPointF(point.x, point.y);
        return true;
    };

    QPainter painter(&m_canvas);
    painter.setClipRect(clip);
    try {
        ++m_tileQueryCount;
        m_statement->Prepare(SQL_CHUNKS.arg(yMin).arg(yMax).arg(xMin).arg(xMax).arg(level).arg(CHUNK_LIMIT));
        while (m_statement->FetchRow()) {
            const int row = m_statement->GetColumnInt(0);
            const int column = m_statement->GetColumnInt(1);
            const qint64 length = m_statement->GetColumnInt64(3);
            if (length > MAX_CHUNK_BYTES) {
                if (!m_oversizedReported)
                    qCWarning(lcRasterMaps).noquote()
                        << QStringLiteral("%1: chunks over %2 bytes left unread, the first of %3 bytes")
                               .arg(m_path)
                               .arg(MAX_CHUNK_BYTES)
                               .arg(length);
                m_oversizedReported = true;
                continue;
            }
            ++m_chunkReadCount;
            const QImage image = decodeChunk(m_statement->GetColumnByteArray(2));
            if (image.isNull()) {
                qCDebug(lcRasterMaps).noquote() << "Image is null";
                continue;
            }
            // The nominal chunk size places the chunk, its decoded size gives its extent (edge
            // chunks are smaller).
            const double x0 = double(column) * imgWidth * resX + layer->projectedLeft;
            const double x1 = (double(column) * imgWidth + image.width()) * resX + layer->projectedLeft;
            const double y0 = double(row) * imgHeight * resY + layer->projectedTop;
            const double y1 = (double(row) * imgHeight + image.height()) * resY + layer->projectedTop;
            QPointF points[4];
            if (!toPixel(x0, y0, &points[0]) || !toPixel(x1, y0, &points[1]) || !toPixel(x1, y1, &points[2])
                || !toPixel(x0, y1, &points[3]))
                continue;
            const ScreenCorners chunk = ScreenCorners::fromPoints(points);
            if (!chunk.bounds.intersects(canvasRect))
                continue;
            chunk.draw(&painter, image, smooth);
        }
        m_statement->FreeQuery();
    } catch (const SQLiteException &exception) {
        vdsqlite::logException(lcRasterMaps(), QLatin1String(EXCEPTION_LABEL), exception, __FILE__, __LINE__);
        releaseDatabase();
    }
    painter.end();
    return m_canvas.copy();
}
