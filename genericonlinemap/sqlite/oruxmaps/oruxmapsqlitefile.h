#pragma once

#include <QGeoRectangle>
#include <QImage>
#include <QString>

#include <memory>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapscalibration.h"

namespace vdsqlite {
class SQLiteDatabase;
class SQLiteStatement;
} // namespace vdsqlite

/// Reader of an Oruxmaps map: a folder with a calibration file (OruxmapsCalibration) and,
/// beside it, a SQLite database named after the calibration file's complete base name with
/// ".db" ("roads.xml" and "roads.db"; "map.old.xml" and "map.old.db"), whose table `tiles`
/// holds the chunk images of every layer (columns x, y, z and image).
///
/// open() parses the calibration file, opens the database read-only, checks its columns,
/// reads the zoom range of the stored chunks and gives every layer its projection, made from
/// the projection text of its "MapChunks", and its extent in that projection. The map
/// catalogue opens a short-lived reader for the name, the first layer's bounds, the zoom range
/// and the size; the Oruxmaps tile provider keeps one for the map on display.
///
/// A reader is opened once and used by one thread (the provider thread that created it or the
/// catalogue's worker); it takes no lock. Readers share nothing: each layer projection owns its
/// own PROJ context. Failures are reported by open()'s result, its error text and the log
/// ("vordanthis.genericonlinemap.rastermaps").
class OruxmapsSqliteFile
{
public:
    /// A stored chunk longer than this is left unread (real chunks have a few hundred KB).
    static constexpr qint64 MAX_CHUNK_BYTES = 16 * 1024 * 1024;

    explicit OruxmapsSqliteFile(const QString &path);
    ~OruxmapsSqliteFile();
    OruxmapsSqliteFile(const OruxmapsSqliteFile &) = delete;
    OruxmapsSqliteFile &operator=(const OruxmapsSqliteFile &) = delete;

    /// Opens the map. When `errorMessage` is given it receives the text for the user when the
    /// database is missing or a layer's projection cannot be made, and is left as it was on
    /// every other failure. After a failure the calibration (when it was parsed), the file size
    /// and the zoom range keep what was read.
    bool open(QString *errorMessage = nullptr);

    /// The parsed calibration, owned by the reader; null before open() or when it failed to parse.
    OruxmapsCalibration *getCalibration() const { return m_calibration.get(); }
    /// The map's name: the outer "MapName" of the calibration file.
    QString getName() const;
    /// The bounds of the first layer in file order: top-left (maxLat, minLon), bottom-right
    /// (minLat, maxLon); an invalid rectangle without a calibration.
    QGeoRectangle getBoundingBox() const;
    /// Size in bytes of the database file, set by open() when the file exists.
    qint64 getFileSize() const { return m_fileSize; }
    /// The smallest and largest z in `tiles`; 0 and 0 when not read or the table is empty.
    int getMinZoom() const { return m_minZoom; }
    int getMaxZoom() const { return m_maxZoom; }
    /// The path of the database that belongs to the calibration file.
    QString getDatabasePath() const;

    /// The PROJ definition made from the projection text of a layer's "MapChunks": UTM with
    /// a zone, the Swiss grid, Transverse Mercator with its fields, and Mercator on WGS 84 for
    /// every other text. Fields pasted into the definition must be plain numbers; a text with
    /// one that is not gives a definition without "+proj", which PROJ refuses.
    static QString projectionDefinition(const QString &projection);
    /// Whether the database of `statement` has a table of that name; the statement's query is
    /// freed afterwards. Throws vdsqlite::SQLiteException when the query fails.
    static bool tableExists(const QString &table, vdsqlite::SQLiteStatement *statement);

    /// Draws the web-Mercator tile (x, y, zoom) of tileSize pixels from the layer of the zoom
    /// clamped to the database's zoom range (the next finer layer when none has that level):
    /// every chunk under the tile (at most 100, one query) is reprojected by its four corners,
    /// drawn scaled and turned, and cut at the layer's bounds; the rest stays transparent.
    /// smooth turns on smooth sampling of the chunks. Returns an ARGB32 image, or a null image
    /// when no database is open (before open(), after a failed open or after a database error
    /// in an earlier call) or tileSize is not positive. A layer that is not drawable, or whose
    /// bounds miss the tile, gives a transparent tile without a query.
    QImage getTile(int x, int y, int zoom, int tileSize, bool smooth);
    /// Chunk queries run and chunk images read by getTile() since construction (hooks for the
    /// tests).
    int getTileQueryCount() const { return m_tileQueryCount; }
    int getChunkReadCount() const { return m_chunkReadCount; }

private:
    bool openDatabase(const QString &databasePath);
    bool placeLayers(QString *errorMessage);
    static void placeLayer(OruxmapsMapLayer *layer);
    void releaseDatabase();
    const OruxmapsMapLayer *chooseLayer(int zoom, const QGeoRectangle &tileBox, bool *outside, int *level) const;

    QString m_path;
    std::shared_ptr<OruxmapsCalibration> m_calibration;
    qint64 m_fileSize = 0;
    int m_minZoom = 0;
    int m_maxZoom = 0;
    // Declared in this order so that the statement goes before its database.
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_database;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_statement;
    /// Reused by getTile() while the tile size stays.
    QImage m_canvas;
    int m_tileQueryCount = 0;
    int m_chunkReadCount = 0;
    bool m_oversizedReported = false;
};
