#include "genericonlinemap/sqlite/sqliteproviderthread.h"

#include <QPainter>
#include <cmath>

#include "genericonlinemap/sqlite/sqlitetiledatabase.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/core/mftile.h"
#include "platform/sqlite/sqliteexception.h"

namespace {

// Sub tiles smaller than this on either side are not drawn (nor decoded).
constexpr double MIN_SUB_TILE_SIDE = 2.0;

// Draws a sub tile of edge x edge pixels with its top-left corner at the target's.
// Scaled down (or by little) it is scaled whole; magnified, only the part that covers the
// canvas is drawn, so that the work stays that of one tile however many levels it spans.
void drawSubTile(QPainter &painter, const QImage &image, const QPointF &corner, double edge, int tileSize)
{
    if (edge <= tileSize) {
        const int side = int(edge);
        painter.drawImage(corner, image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    const QRectF target(corner, QSizeF(edge, edge));
    const QRectF visible = target.intersected(QRectF(0, 0, tileSize, tileSize));
    if (visible.isEmpty())
        return;
    const double scaleX = image.width() / edge;
    const double scaleY = image.height() / edge;
    const QRectF source((visible.left() - target.left()) * scaleX, (visible.top() - target.top()) * scaleY,
                        visible.width() * scaleX, visible.height() * scaleY);
    painter.drawImage(visible, image, source);
}

} // namespace

SQLiteProviderThread::SQLiteProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
}

SQLiteProviderThread::~SQLiteProviderThread()
{
    stopThread();
}

QString SQLiteProviderThread::failureText()
{
    return QStringLiteral("Error while loading SQLite tile.");
}

void SQLiteProviderThread::run()
{
    serveRequests();
}

void SQLiteProviderThread::queueRanEmpty()
{
    if (m_database)
        m_database->endReadBatch();
}

bool SQLiteProviderThread::hasSource() const
{
    return m_database != nullptr;
}

void SQLiteProviderThread::releaseSource()
{
    m_database.reset();
}

void SQLiteProviderThread::openSource(const TileProviderPass &pass)
{
    // Every map change opens the file again, the same file included; the previous one is
    // closed once the new one is open, or when the open fails.
    const QString path = pass.map.fullMapFilePath;
    try {
        auto database = std::make_unique<SQLiteTileDatabase>(path, pass.map.mapType);
        m_database = std::move(database);
    } catch (const vdsqlite::SQLiteException &exception) {
        m_database.reset();
        SQLiteTileDatabase::logException(exception, __FILE__, __LINE__);
        reportOpenError(path, openErrorText(path));
    }
}

bool SQLiteProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const GeoTileSpec &spec = pass.request.spec;
    if (m_database->getTile(spec.x(), spec.y(), spec.zoom(), produced.data))
        return true;

    // Not stored: drawn from the nearest stored zoom when the zoom lies outside the range.
    const int zoom = spec.zoom();
    int sourceZoom = -1;
    if (m_database->minZoom() > zoom)
        sourceZoom = m_database->minZoom();
    else if (m_database->maxZoom() < zoom)
        sourceZoom = m_database->maxZoom();
    else
        return false;
    if (sourceZoom < 0 || sourceZoom > SQLiteTileDatabase::MAX_ZOOM)
        return false;
    return produceManualTile(pass, sourceZoom, produced.data);
}

bool SQLiteProviderThread::produceManualTile(const TileProviderPass &pass, int sourceZoom, QByteArray &data)
{
    const GeoTileSpec &spec = pass.request.spec;
    const int tileSize = qMax(1, pass.settings.mapsforgeTileSize);
    const MFTile tile(spec.x(), spec.y(), spec.zoom(), tileSize);

    // The stored tiles under the requested one, by the tile numbers alone: a tile that only
    // touches the requested one's edge is not among them.
    const int levels = sourceZoom - spec.zoom();
    const qint64 firstColumn = levels >= 0 ? qint64(spec.x()) << levels : qint64(spec.x()) >> -levels;
    const qint64 firstRow = levels >= 0 ? qint64(spec.y()) << levels : qint64(spec.y()) >> -levels;
    const qint64 span = levels >= 0 ? (qint64(1) << levels) : 1;

    if (m_canvas.isNull() || m_canvas.width() != tileSize || m_canvas.height() != tileSize)
        m_canvas = QImage(tileSize, tileSize, QImage::Format_ARGB32);
    m_canvas.fill(Qt::transparent);

    const double edge = levels >= 0 ? double(tileSize >> levels) : std::ldexp(double(tileSize), -levels);

    int decoded = 0;
    {
        QPainter painter(&m_canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const auto draw = [&](int x, int y, const char *blob, int bytes) {
            if (isStopRequested())
                return false;
            const MFRectangle rectangle =
                MFTile(x, y, sourceZoom, tileSize).getBoundingBox().getPositionRelativeToTile(tile);
            // Only sub tiles of 2 pixels or more are decoded and drawn. Their corners are whole
            // pixels (multiples of the edge); rounding drops the projection's float error,
            // which truncated would leave one-pixel seams between sub tiles.
            if (rectangle.getWidth() < MIN_SUB_TILE_SIDE || rectangle.getHeight() < MIN_SUB_TILE_SIDE)
                return true;
            const QImage image = SQLiteTileDatabase::decodeTile(blob, bytes);
            if (image.isNull())
                return true;
            ++decoded;
            drawSubTile(painter, image, QPointF(std::round(rectangle.left), std::round(rectangle.top)), edge, tileSize);
            return true;
        };
        try {
            m_database->readRange(sourceZoom, int(firstRow), int(firstRow + span - 1), int(firstColumn),
                                  int(firstColumn + span - 1), pass.settings.sqliteHighZoomStitchingSubTiles, draw);
        } catch (const vdsqlite::SQLiteException &exception) {
            SQLiteTileDatabase::logException(exception, __FILE__, __LINE__);
            return false;
        }
    }
    // A canvas on which nothing was drawn (no source tile, or none that decoded or was large
    // enough) is a failure, not a transparent tile.
    if (decoded == 0)
        return false;

    if (!encodePng(m_canvas, data))
        qCWarning(lcTilePlugin) << "Error compressing manual tile";
    return true;
}

#include "moc_sqliteproviderthread.cpp"
