#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QVariantHash>
#include <QVector>

#include <memory>

#include "elevation/hgttileentry.h"
#include "elevation/reliefcolorentry.h"
#include "genericonlinemap/abstracttileproviderthread.h"

class HgtElevationDataProvider;

/// The provider thread of relief maps (map type 8): every tile colours each pixel by the
/// terrain height under it, read from the ".hgt" files of the elevation folder, through
/// the colour table of the map's options; a cell without a usable file stays transparent, so
/// the map under the overlay shows there.
///
/// Options (the map's flags2): "minheight" and "maxheight" in metres (truncated toward
/// zero; 0 and 5000 when absent, and both when the minimum is not below the maximum),
/// "colormode" (0 linear, 1 nearest stop) and "colortable" (a list of ReliefColorEntry;
/// the built-in default scheme when absent, empty or no list; an element that cannot be
/// converted is opaque black at 0). They are read from the map snapshot of the pass after
/// every map change and every new tile version (the engine takes the snapshot anew at its
/// reloadMap()); a snapshot that is not valid keeps the options of the last refresh. Each
/// refresh also forgets the loaded elevation files, so files added to the folder are used
/// from the next reload on.
///
/// Drawing: row r samples the latitude of the Mercator pixel row (tile origin y + r), at
/// its north edge; column c the longitude west + c x (east - west) / size. The file of a
/// pixel is looked up only when its whole-degree cell changes; at most 11 files stay
/// loaded, the oldest-loaded goes first. The RGBA8888 buffer is reused and cleared to
/// transparent at the start of every tile; heights above the last stop take its colour.
/// Every live request is answered, whatever its tile version.
///
/// The elevation provider, the file cache, the options and the buffer belong to the
/// provider thread alone; the map's values come from the pass's snapshot.
class ReliefProviderThread : public AbstractTileProviderThread
{
    Q_OBJECT
public:
    ReliefProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~ReliefProviderThread() override;

    /// "minheight", "maxheight", "colormode", "colortable": the keys of a relief map's options.
    static const QString minHeightKey;
    static const QString maxHeightKey;
    static const QString colorModeKey;
    static const QString colorTableKey;
    /// The most elevation files one thread keeps loaded.
    static constexpr int MAX_LOADED_FILES = 11;

    /// The options of a relief map as the thread reads them from its flags2.
    struct Options {
        QVector<ReliefColorEntry> colorTable;
        int minHeight = 0;
        int maxHeight = 5000;
        int colorMode = 0;
    };
    static Options optionsOf(const QVariantHash &flags2);
    /// Writes the colour of height h under the options into rgba (4 bytes); false when the
    /// colour mode is not supported (nothing written).
    static bool colourOf(float height, const Options &options, uchar *rgba);

    /// "Error while relief hillshade tile (separate renderer)."
    static QString failureText();
    /// "Error compressing relief tile (separate renderer)."
    static QString compressionWarningText();

protected:
    void run() override;
    void updateSource(const TileProviderPass &pass) override;
    bool hasSource() const override;
    bool produceTile(const TileProviderPass &pass, ProducedTile &produced) override;
    QString tileFailureText() const override { return failureText(); }
    bool answersOnlyItsTileVersion() const override { return false; }
    void releaseSource() override;

private:
    /// The loaded file of the cell holding the coordinate (loading it, and evicting the
    /// oldest-loaded file, when needed).
    const HgtTileEntry *entryFor(double latitude, double longitude);
    /// colourOf for t, the height's place in the options' range (clamped to 0..1).
    static bool colourAt(double t, const Options &options, uchar *rgba);
    /// Fills the colour ramp of the options (left empty when their colour mode is not supported).
    void buildRamp();

    static constexpr int RAMP_STEPS = 65536;

    std::unique_ptr<HgtElevationDataProvider> m_elevation;
    QString m_folder;
    QHash<QString, HgtTileEntry> m_files;
    QImage m_buffer;
    Options m_options;
    QVector<quint32> m_ramp;
    double m_rampScale = 0.0;
    int m_optionsVersion = -1;
    bool m_hasOptions = false;
};
