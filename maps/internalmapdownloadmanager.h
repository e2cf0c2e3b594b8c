#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "maps/mapdownloaditem.h"

class DataDownloader;
class KeyValueItemList;
class MapManager;
class SortedKeyValueItemList;

/// The manager of the map download catalogue page: fetches the catalogue file whose address
/// the setting mapDownloadCatalogueUrl holds, lists its maps in catalogue order (searchable
/// through the sorted view `maps`) and hands a chosen map to the map manager's download.
///
/// The catalogue is a UTF-8 text: its first non-empty line is the base address of every
/// download (http or https only), every further line one map as "folder;size;file name".
/// Each fetch that yields a readable catalogue replaces the list; a failed, stalled or
/// oversized answer, or an unreadable one, shows strErrorDownloadingData and leaves the list
/// as it was. The answer is read up to maxCatalogueBytes, at most maxCatalogueEntries entries
/// are taken.
///
/// QML creates one per page and sets appManager (which registers the manager there and
/// fetches the catalogue) and mapManager (held through a guard, not owned). Every fetch uses
/// a downloader of its own, a child of the manager that is deleted once its answer was read
/// or its request failed; the entries belong to the source list and die with the manager.
/// GUI thread only.
class InternalMapDownloadManager : public AbstractListManager, public ListManagerInterface<MapDownloadItem>
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(MapManager *mapManager READ mapManager WRITE set_mapManager NOTIFY mapManagerChanged)
    Q_PROPERTY(SortedKeyValueItemList *maps READ maps NOTIFY mapsChanged)

public:
    /// The longest catalogue answer read, in bytes.
    static constexpr qlonglong maxCatalogueBytes = 4 * 1024 * 1024;
    /// The most entries taken from one catalogue.
    static constexpr int maxCatalogueEntries = 100000;

    explicit InternalMapDownloadManager(QObject *parent = nullptr);
    ~InternalMapDownloadManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    MapManager *mapManager() const;
    SortedKeyValueItemList *maps() const { return m_maps; }
    /// The entries in catalogue order, owned by the manager.
    KeyValueItemList *mapsSource() const { return m_mapsSource; }

    /// Fetches the catalogue from the address of the settings. Without an http or https
    /// address nothing is sent and the user is told to set one.
    Q_INVOKABLE void refreshMapList();
    /// Hands the entry's address to the map manager's download; without a map manager it
    /// only logs.
    Q_INVOKABLE void downloadMap(MapDownloadItem *map);
    /// A catalogue entry has no pop-up menu.
    Q_INVOKABLE void createPopupMenuForListEntry(MapDownloadItem *item) override;

public slots:
    bool set_appManager(AbstractManager *appManager);
    bool set_mapManager(MapManager *mapManager);
    bool update_maps(SortedKeyValueItemList *maps);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void mapManagerChanged(MapManager *mapManager);
    void mapsChanged(SortedKeyValueItemList *maps);

protected:
    /// Bottom: Close. Top: Search and Refresh.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    /// Reads one answer of the downloader and deletes it later.
    void readCatalogue(DataDownloader *downloader, const QByteArray &data);

    QPointer<AbstractManager> m_appManager;
    QPointer<MapManager> m_mapManager;
    SortedKeyValueItemList *m_maps;
    KeyValueItemList *m_mapsSource;
};
