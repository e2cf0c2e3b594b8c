#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"

class SQLiteTileDatabase;

/// The provider thread of SQLite tile databases: MBTiles files (map type 2) and Locus maps
/// (".sqlitedb", map type 6). The fetcher keeps one thread while the engine switches
/// between the two kinds; each map change opens the file anew, read-only.
///
/// A stored tile is answered with its bytes as stored. A tile that is not stored, at a zoom
/// outside the stored range, is drawn (a manual tile, PNG of mapsforgeTileSize pixels) from
/// the nearest stored zoom: below the range from up to sqliteHighZoomStitchingSubTiles
/// smaller tiles stitched together (those under 2 pixels are skipped), above it from the
/// one tile magnified; a stored tile that only touches its edge is not under it. A tile
/// missing inside the range (a NULL or empty blob is missing), or a manual tile on which
/// nothing was drawn (no stored tile under it, or none that decodes and has 2 pixels or
/// more), is answered with failureText(); so is every request while no file is open (an
/// open failure is reported once, through mapfileOpenError()).
///
/// The file, its statement and the canvas of the manual tiles belong to the provider
/// thread alone; the settings come from the snapshot of the pass.
class SQLiteProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    SQLiteProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~SQLiteProviderThread() override;

    /// "Error while loading SQLite tile."
    static QString failureText();

protected:
    void run() override;
    void openSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    void releaseSource() override;
    void queueRanEmpty() override;

private:
    /// Draws the requested tile from the stored tiles of the source zoom; false when nothing
    /// was drawn or the read fails.
    bool produceManualTile(const TileProviderPass &pass, int sourceZoom, QByteArray &data);

    std::unique_ptr<SQLiteTileDatabase> m_database;
    /// Reused from one manual tile to the next while the tile size stays.
    QImage m_canvas;
};
