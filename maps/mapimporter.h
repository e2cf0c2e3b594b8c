#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

#include "maps/mapmanager.h"

class DatabaseManager;
class GlobalSettings;
class MapFileObject;
class ProgressObject;
class QThread;

/// Map import for the map manager (importMapAsync): one local file becomes maps of the
/// catalogue. A map file (Mapsforge, SQLite tile database, RMap, Oruxmaps calibration XML) is
/// analysed where it lies; an online map file (".onlinemap") is read into its online and WMS
/// maps; a zip archive is unpacked flat into the offline-maps folder first, its POI files go
/// to the overlay import and its first other file is analysed. The maps found are stored in
/// the folder asked for, listed, announced (mapImported, then mapImportFinished) and the last
/// one is shown in the layer asked for.
///
/// Life of an import: importMapAsync (GUI thread) shows a progress dialog and starts the worker
/// importMap on the global thread pool under a future watcher, which enters the import table.
/// The worker works only on the values it is handed (its setup is copied on the GUI thread)
/// and the storage facade, which locks each call; it moves the new maps to the manager's thread
/// before it returns. The watcher's finished signal runs the completion step on the GUI thread,
/// which shows the outcome, lists and announces the maps, closes the progress dialog and takes
/// the watcher out of the table. Several imports may run at once; each ends on its own.
///
/// Life: made and owned by the map manager, whose destructor first calls waitForImports.
/// GUI thread only, apart from importMap.
class MapImporter
{
public:
    /// What an import works with besides its file, copied on the GUI thread.
    struct Setup {
        QString dataRoot;          ///< files inside it that give no map are removed
        QString offlineMapsPath;   ///< zip archives are unpacked flat into it
        QString mapCachePath;      ///< the disk caches of new maps are named in it
        QSet<QString> zipSuffixes; ///< the suffixes (exact, without the dot) unpacked from a zip
    };

    /// What the worker found; the completion step reports it on the GUI thread.
    struct Result {
        QList<MapFileObject *> maps; ///< new maps, stored, owned by the receiver
        QStringList overlayFiles;    ///< POI files found in a zip archive, for the overlay import
        QString analysisError;       ///< an analysis's text for the user, empty when it gave none
    };

    /// The bytes free on the volume that holds path, or -1 when they cannot be told.
    using FreeSpaceQuery = std::function<qint64(const QString &path)>;

    MapImporter(MapManager *manager, DatabaseManager *database, GlobalSettings *settings);
    ~MapImporter();

    /// See MapManager::importMapAsync.
    void importMapAsync(const QString &filePath, MapManager::Layer loadInLayer, qlonglong folderId);

    /// Waits for every import still running and drops it: its completion step never runs, its
    /// maps (stored already) are deleted here and come back with the next start.
    void waitForImports();

    /// The worker: turns the file into new maps (none when it gives none), stored through
    /// database (may be null) in folderId and moved to targetThread. Any thread.
    static Result importMap(const QString &filePath, qlonglong folderId, const Setup &setup, DatabaseManager *database,
                            QThread *targetThread);

    /// Replaces how the worker asks for the free space of a zip archive's volume; an empty
    /// query restores the real one. Set it while no import runs.
    static void setFreeSpaceQuery(const FreeSpaceQuery &query);

private:
    using ImportWatcher = QFutureWatcher<Result>;

    void finishImport(ImportWatcher *watcher, const QString &filePath, ProgressObject *progress,
                      MapManager::Layer loadInLayer);
    /// The setup of a new import, from the settings of this moment.
    Setup currentSetup() const;
    /// Tells the failure of an import that has no worker: one message naming the file, then
    /// mapImportFinished with no maps, both after the caller has returned.
    void refuseImport(const QString &filePath);

    MapManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
    QSet<ImportWatcher *> m_imports;
};
