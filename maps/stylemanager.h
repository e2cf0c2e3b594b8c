#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "maps/mapmanager.h"

class DatabaseManager;
class GenericFieldList;
class MapStyleObject;
class MapStyleObjectList;
class ProgressObject;
class SortedMapStyleObjectList;
class StyleLayerSelectionObject;

/// The render-theme styles that Mapsforge maps are drawn with: every stored style in one list,
/// the style of each map layer (remembered in the settings lastStyleId and lastOverlayStyleId,
/// mirrored in each style's loadedAsStyle), the import of theme files and theme archives, their
/// download and their deletion with their files.
///
/// The map manager creates one as its child and hands updateMapStyle and requestStyleReload to
/// the engine of the layer they name. A layer whose remembered style is missing draws with the
/// default style (the built-in theme), made on first need and never listed.
///
/// Life of an import: importStyleAsync shows a progress dialog and runs StyleImporter on the
/// global thread pool under a future watcher; the watcher's finished signal lists the new
/// styles on the GUI thread, announces them (styleImported, then styleImportFinished) and, when
/// asked, gives the last one to a layer. Several imports may run at once; the destructor waits
/// for all of them.
///
/// Files: a style's files are deleted only inside the data root; a folder only when it lies
/// below the styles folder and no other style uses it.
///
/// Menus and forms of the styles page: the tool bar (search, sort, and More with the import
/// picker and the download form) is built once with the manager; the pop-up menu of one style
/// is rebuilt from the layers' styles each time it opens. The style edit form writes every edit
/// into the style at once and stores the style when it closes. The download form's two archive
/// buttons fetch the addresses of the settings styleDownloadUrl1 and styleDownloadUrl2; a button
/// whose setting holds no http or https address says so and fetches nothing. Pickers, questions
/// and forms are requested through the manager's signals and deleted by their last handler.
/// GUI thread only.
class StyleManager : public AbstractListManager, public ListManagerInterface<MapStyleObject>
{
    Q_OBJECT
    Q_PROPERTY(SortedMapStyleObjectList *mapStyleList READ mapStyleList NOTIFY mapStyleListChanged)
    Q_PROPERTY(MapStyleObjectList *mapStyleListSource READ mapStyleListSource NOTIFY mapStyleListSourceChanged)

public:
    /// Removes the folders of style imports that never completed, loads the stored styles
    /// through database (may be null: the list starts empty) and marks the styles the layers
    /// show.
    explicit StyleManager(DatabaseManager *database, QObject *parent = nullptr);
    ~StyleManager() override;

    SortedMapStyleObjectList *mapStyleList() const { return m_mapStyleList; }
    MapStyleObjectList *mapStyleListSource() const { return m_mapStyleListSource; }

    /// The style the layer draws with: the listed style of the layer's remembered id, else the
    /// default style (one object for all calls). Never null; its style menu is read.
    MapStyleObject *getStyleForLayer(MapManager::Layer layer);
    /// Makes style the layer's style, remembers it and hands it to the layer (updateMapStyle).
    void setStyleForLayer(MapStyleObject *style, MapManager::Layer layer);
    /// Takes style out of its layer (the overlay when it is the overlay's, else the main
    /// layer), which draws with a new default style from then on.
    void unloadStyle(MapStyleObject *style);
    /// Asks for the style-layer dialog of the layer's style.
    Q_INVOKABLE void showStyleOptions(MapManager::Layer layer);
    /// Asks for the style-layer dialog of style (showStyleLayerDialog). When the dialog closes,
    /// the choice is written into the style's flags, a listed style is stored, and the layer
    /// of the style is asked to read it again (the main layer when it is the main style, else
    /// the overlay). A null style is only logged.
    void showStyleLayerSelection(MapStyleObject *style);
    /// Removes style for good: its row, its list entry and, inside the data root, its theme
    /// file and its folder below the styles folder, each only while no other style uses it.
    /// When the row cannot be deleted, showMessageDialog tells it, everything stays and the
    /// result is false. Asks nothing: callers ask first, and offer it only for a style no
    /// layer shows.
    bool deleteStyle(MapStyleObject *style);

    /// Rebuilds popupMenuEntries for style: Set as map style, Set as overlay style and Delete
    /// for a style no layer shows, Unload for one a layer shows, and Edit. A null style leaves
    /// the menu empty.
    Q_INVOKABLE void createPopupMenuForListEntry(MapStyleObject *style) override;
    /// The fields of the style edit form (name, file name, hill shading, the Layers button), a
    /// new list owned by the manager; every edit is written into style at once.
    GenericFieldList *createStyleEditFields(MapStyleObject *style);

    /// The label of the download form's first (number 1) or second (number 2) archive button,
    /// which also names the archive in the settings; empty for any other number.
    static QString downloadArchiveName(int number);

public slots:
    bool update_mapStyleList(SortedMapStyleObjectList *mapStyleList);
    bool update_mapStyleListSource(MapStyleObjectList *mapStyleListSource);

    /// Imports a theme file (".xml", used where it lies) or a theme archive (".zip", unpacked
    /// below the styles folder) on a worker thread while a progress dialog shows. The new
    /// styles are stored, listed and announced, "Importing finished" is shown and the last one
    /// becomes the style of loadInLayer (unless L_NoLayer); a file that gives no style is named
    /// in a message. Every call ends with one styleImportFinished.
    void importStyleAsync(const QString &filePath, MapManager::Layer loadInLayer);
    /// Downloads a theme archive into the styles folder and imports it for the main layer.
    void downloadStyle(const QString &url);

signals:
    void mapStyleListChanged(SortedMapStyleObjectList *mapStyleList);
    void mapStyleListSourceChanged(MapStyleObjectList *mapStyleListSource);
    /// The layer is to draw with style from now on.
    void updateMapStyle(MapStyleObject *style, MapManager::Layer layer);
    /// Dialog request: the style-layer dialog for the style-menu settings in info.
    void showStyleLayerDialog(StyleLayerSelectionObject *info);
    /// The style of the layer changed its settings: the layer is to read it again.
    void requestStyleReload(MapManager::Layer layer);
    /// A style of a finished import, listed; isLastStyle for the last one of that import.
    void styleImported(MapStyleObject *style, bool isLastStyle);
    /// The end of one importStyleAsync call, after its styleImported signals: the new styles,
    /// none when the import failed.
    void styleImportFinished(QString filepath, QList<MapStyleObject *> styles);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    /// The file picker of theme files and archives (several at once); its answer goes to
    /// importPickedStyles.
    void pickStylesToImport();
    /// One import per file in list order, the last into the main layer; the first file's
    /// folder becomes the next start folder. Nothing for an empty list (a cancelled picker).
    void importPickedStyles(const QStringList &files);
    /// Asks once, then deletes style.
    void askDeleteStyle(MapStyleObject *style);
    void showStyleEditForm(MapStyleObject *style);
    void showDownloadForm();
    /// The archive of the download form's button number (see downloadArchiveName), from the
    /// address its setting holds.
    void downloadArchive(int number);

    using ImportWatcher = QFutureWatcher<QList<MapStyleObject *>>;

    void finishImport(ImportWatcher *watcher, const QString &filePath, ProgressObject *progress,
                      MapManager::Layer loadInLayer);
    void finishStyleLayerSelection(MapStyleObject *style, StyleLayerSelectionObject *info);
    /// Reads the style menu of style's theme when that was not done yet.
    void ensureStyleMenu(MapStyleObject *style) const;
    qlonglong rememberedStyleId(MapManager::Layer layer) const;
    /// The listed style of the layer's remembered id; null when none is listed.
    MapStyleObject *listedStyleForLayer(MapManager::Layer layer) const;
    /// Whether another listed style than style names a file whose path contains part.
    bool otherStyleUses(const MapStyleObject *style, const QString &part, bool wholePath) const;

    QPointer<DatabaseManager> m_database;
    SortedMapStyleObjectList *m_mapStyleList = nullptr;
    MapStyleObjectList *m_mapStyleListSource = nullptr;
    QPointer<MapStyleObject> m_defaultStyle;
    QSet<ImportWatcher *> m_importWatchers;
};
