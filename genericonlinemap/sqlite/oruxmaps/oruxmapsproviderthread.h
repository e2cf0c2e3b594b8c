#pragma once

#include <QString>

#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"

class OruxmapsSqliteFile;

/// The provider thread of Oruxmaps maps (map type 10). Every map change opens the map's
/// calibration file in a new reader, which replaces the previous one at once (its database and
/// projections go before the new map is opened); a failed open keeps no reader and is reported
/// once through mapfileOpenError() with "Error opening file '<path>' (<reason>).", the reason
/// being the reader's text (empty when it gave none). Each tile is drawn by
/// OruxmapsSqliteFile::getTile() in the tile size and smoothing of the pass's settings and
/// answered as PNG; a tile the reader cannot draw, and every request while no reader is open,
/// is answered with failureText().
///
/// The reader belongs to the provider thread alone: it is created, used and destroyed there.
class OruxmapsProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    OruxmapsProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~OruxmapsProviderThread() override;

    /// "Error while loading Oruxmaps tile."
    static QString failureText();

protected:
    void run() override;
    void openSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    void releaseSource() override;

private:
    std::unique_ptr<OruxmapsSqliteFile> m_file;
};
