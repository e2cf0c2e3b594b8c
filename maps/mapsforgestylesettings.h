#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "maps/mapsforgestylesettingslayerentrylist.h"
#include "maps/mapsforgestylesettingslist.h"
#include "maps/sortedmapsforgestylesettingslayerentrylist.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"

/// The user's choice in the style menu of one render theme: the selected base layer and the
/// enabled overlays, kept as the settings string that a style stores in its flags, and the
/// answer to the theme parser's question which categories to draw.
///
/// Settings string: empty, or the selected layer id, optionally followed by "," and the
/// enabled overlay ids joined by ",". Ids are taken as they are (an id holding "," cannot
/// be stored). The overlay ids are written in a fixed order (the theme's order of the
/// selected layer's overlays once the layer entries exist, else the order they were read),
/// so an unchanged choice always gives the same text.
///
/// Life: each style owns one object as its child and hands it its flags at once. The style
/// manager calls initialize before the style is drawn, edited or shown in the style-layer
/// dialog; a theme with a style menu then fills the layer entries, which the dialog changes,
/// and getSettingsString copies the dialog's choice back. A theme without a style menu (or a
/// file that cannot be read) leaves the object uninitialised; initialize tries again.
///
/// Threads: an object is used by one thread only and takes no lock. The GUI thread's objects
/// belong to the styles; a tile provider thread makes its own object from the style's
/// settings string and reads it with loadStyleMenu. Without layer entries the categories come
/// from the selected layer id and the overlay ids, which give the same categories as the
/// layer entries made from the same settings string.
class MapsforgeStyleSettings : public QObject, public MFXmlRenderThemeMenuCallback
{
    Q_OBJECT
    Q_PROPERTY(MapsforgeStyleSettingsList *overlays READ overlays NOTIFY overlaysChanged)
    Q_PROPERTY(MapsforgeStyleSettingsLayerEntryList *layers READ layers NOTIFY layersChanged)
    Q_PROPERTY(SortedMapsforgeStyleSettingsLayerEntryList *sortedLayers READ sortedLayers NOTIFY sortedLayersChanged)

public:
    /// Parses the theme file once with the callback as its style-menu callback, on the calling
    /// thread. The theme engine lies above the style records, so the program hands the reader
    /// down at start-up (tests do the same); while none is set no theme is read and the
    /// settings stay uninitialised.
    using ThemeReader = std::function<void(const QString &themeFilePath, MFXmlRenderThemeMenuCallback *callback)>;
    /// The process-wide reader. Set it once before any settings are initialised, and before
    /// threads that read themes start; reading it afterwards needs no lock.
    static ThemeReader &themeReader();

    explicit MapsforgeStyleSettings(QObject *parent = nullptr);
    ~MapsforgeStyleSettings() override;

    /// Reads a settings string: the text is split at every "," keeping empty parts; the
    /// first part is the selected layer id, every further part an enabled overlay id. A
    /// null text leaves the selected layer absent.
    void setSettingsString(const QString &settings);
    /// Copies the dialog's choice (the selected layer entry and the checked overlay entries)
    /// into the selected layer id and the overlay ids when a layer entry is selected, then
    /// writes the settings string; empty while no layer id is set.
    QString getSettingsString();

    /// Reads the theme's style menu once, with language for the titles of the layer entries
    /// (empty: each layer's default language), and builds the layer entries. Nothing happens
    /// once the settings are initialised.
    void initialize(const QString &themeFilePath, const QString &language);
    /// Reads the theme's style menu once, without layer entries (a tile provider thread's own
    /// settings). Nothing happens once the settings are initialised. A stored layer id that
    /// is absent or empty then becomes the menu's default layer with its default overlays.
    void loadStyleMenu(const QString &themeFilePath);
    /// Whether a theme with a style menu was read.
    Q_INVOKABLE bool isInitialized() const { return !m_styleMenu.isNull(); }

    /// The categories of the selected base layer and of its enabled overlays: from the layer
    /// entries (built here at the first call after initialize) when there are any, else from
    /// the layer id and the overlay ids. A layer id that names no visible layer stands for
    /// the menu's default layer with its default overlays.
    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) override;

    // The choice by index among the visible layers in the menu's table order.
    /// The titles of the visible layers in language; empty while uninitialised.
    Q_INVOKABLE QStringList getLayers(const QString &language) const;
    /// The position of the selected layer id among the visible layers; -1 when none.
    Q_INVOKABLE int getIndexForSelectedLayerId() const;
    /// The id of the visible layer at layerIndex; a null text outside the layers.
    QString getLayerIdForIndex(int layerIndex) const;
    /// Refills overlays with one row per overlay of the layer: checked as stored for the
    /// selected layer, else as the theme's default. Returns overlays (emptied when the layer
    /// is unknown).
    Q_INVOKABLE MapsforgeStyleSettingsList *getOverlaysForLayer(const QString &layerId, const QString &language);
    Q_INVOKABLE MapsforgeStyleSettingsList *getOverlaysForLayer(int layerIndex, const QString &language);
    /// Selects the visible layer at layerIndex with the checked rows of overlays.
    Q_INVOKABLE void updateSelectedSettings(int layerIndex);

    /// The selected base layer id; a null text while none was set.
    QString selectedLayerId() const { return m_selectedLayerId; }
    QSet<QString> enabledOverlayIds() const;

    MapsforgeStyleSettingsList *overlays() const { return m_overlays; }
    MapsforgeStyleSettingsLayerEntryList *layers() const { return m_layers; }
    SortedMapsforgeStyleSettingsLayerEntryList *sortedLayers() const { return m_sortedLayers; }

public slots:
    bool update_overlays(MapsforgeStyleSettingsList *overlays);
    bool update_layers(MapsforgeStyleSettingsLayerEntryList *layers);
    bool update_sortedLayers(SortedMapsforgeStyleSettingsLayerEntryList *sortedLayers);

signals:
    void overlaysChanged(MapsforgeStyleSettingsList *overlays);
    void layersChanged(MapsforgeStyleSettingsLayerEntryList *layers);
    void sortedLayersChanged(SortedMapsforgeStyleSettingsLayerEntryList *sortedLayers);

private:
    using LayerPointer = QSharedPointer<MFXmlRenderThemeStyleLayer>;

    /// The visible layers of the menu in its table order.
    QList<LayerPointer> visibleLayers() const;
    /// The visible layer that stands in for a layer id naming none: the default layer, else
    /// the first visible layer by title in the locale's order; null without visible layers.
    LayerPointer fallbackLayer() const;
    /// The ids of the overlays of layer that the theme enables by default, in its order.
    static QStringList defaultOverlayIds(const LayerPointer &layer);
    void buildLayerEntries();
    void addEnabledOverlayId(const QString &id);

    MapsforgeStyleSettingsList *m_overlays;
    MapsforgeStyleSettingsLayerEntryList *m_layers = nullptr;
    SortedMapsforgeStyleSettingsLayerEntryList *m_sortedLayers = nullptr;
    QSharedPointer<MFXmlRenderThemeStyleMenu> m_styleMenu;
    QString m_selectedLayerId;
    /// The enabled overlay ids without repeats, in the order they were read or chosen.
    QStringList m_enabledOverlayIds;
    QString m_language;
};
