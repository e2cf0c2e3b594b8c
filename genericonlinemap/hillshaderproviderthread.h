#pragma once

#include <QSharedPointer>
#include <QString>

#include <functional>

#include "genericonlinemap/abstracttileproviderthread.h"

class MFGraphicFactory;
class MFHillshading;
class MFHillshadingConfig;
class MFShadingAlgorithm;
class MFTile;

/// The provider thread of hill-shading maps (map type 7). Every tile is a transparent PNG on
/// which one hill-shading instruction has drawn the shading of the elevation cells under
/// it, computed from the ".hgt" files of the elevation folder; a cell without a file stays
/// transparent, so the map under the overlay shows there.
///
/// Life of the thread: the first pass makes the graphic factory, the shading algorithm
/// (diffuse light at 50° for the setting mapsforgeShadingAlgorithm 1, else the simple
/// one) and the configuration over the folder elevationDataCachePath, from the settings
/// snapshot of that pass; later setting changes reach only a new thread. The instruction
/// (instructionFor: the map's zoom range and "magnitude") is made anew after
/// every map change and every change of the tile version, and each renewal gives the
/// tile source a new elevation cache, so that new files in the folder are found. A map
/// snapshot that is not valid keeps the last instruction. Every live request is drawn,
/// whatever its tile version.
///
/// Locking: the map's values are copied under the base's mutex (takePass()); the instruction
/// renewal, its crawl of the folder and the drawing run without it, so that the GUI thread
/// never waits for them. Factory, algorithm, configuration and instruction belong to the
/// provider thread alone.
class HillshaderProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    HillshaderProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~HillshaderProviderThread() override;

    /// "magnitude": the key of the shading strength in a map's flags2 (a number, default 200).
    static const QString magnitudeKey;
    /// The magnitude of a map's options, truncated toward zero to 16 bits.
    static qint16 magnitudeOf(const QVariantHash &flags2);
    /// "Error while generating mapsforge hillshade tile (separate renderer)."
    static QString failureText();
    /// "Error compressing mapsforge hillshade tile (separate renderer)."
    static QString compressionWarningText();
    /// The algorithm of the setting mapsforgeShadingAlgorithm: 1 diffuse light, else simple.
    static QSharedPointer<MFShadingAlgorithm> algorithmFor(int mapsforgeShadingAlgorithm);
    /// The instruction of a map's zoom range and magnitude, on layer 0, level 0, drawing
    /// only the cells that have elevation data (not "always").
    static QSharedPointer<MFHillshading> instructionFor(int minZoom, int maxZoom, qint16 magnitude,
                                                        const QSharedPointer<MFGraphicFactory> &graphicFactory);
    /// Draws the instruction (none: nothing) on a transparent tile and encodes it as PNG (at
    /// the fastest level) into data; false when no tile bitmap could be made or stopped() said so before the drawing.
    /// An encoding failure is logged and leaves what was written.
    static bool drawTile(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                         const QSharedPointer<MFHillshadingConfig> &config,
                         const QSharedPointer<MFHillshading> &instruction, const MFTile &tile, QByteArray &data,
                         const std::function<bool()> &stopped = {});

protected:
    void run() override;
    void updateSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    bool answersOnlyItsTileVersion() const override { return false; }
    void releaseSource() override;

private:
    QSharedPointer<MFGraphicFactory> m_graphicFactory;
    QSharedPointer<MFShadingAlgorithm> m_algorithm;
    QSharedPointer<MFHillshadingConfig> m_config;
    QSharedPointer<MFHillshading> m_instruction;
    int m_instructionVersion = -1;
};
