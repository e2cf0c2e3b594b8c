#pragma once

#include <QString>

#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"

class RMapFile;

/// The provider thread of RMap raster maps (map type 9). Every map change opens the map's
/// file anew in a new reader, also when the map is the same; the previous reader (and its
/// file) goes once the new one is open, or when the open fails, which is reported once
/// through mapfileOpenError() with openErrorText(). Each tile is drawn by
/// RMapFile::getTile() in the tile size and smoothing of the pass's settings and answered
/// as PNG; a tile that cannot be drawn, and every request while no reader is open, is
/// answered with failureText().
///
/// The reader belongs to the provider thread alone: it is created, used and destroyed there.
class RMapProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    RMapProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~RMapProviderThread() override;

    /// "Error while loading rmap tile."
    static QString failureText();

protected:
    void run() override;
    void openSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    void releaseSource() override;

private:
    std::unique_ptr<RMapFile> m_file;
};
