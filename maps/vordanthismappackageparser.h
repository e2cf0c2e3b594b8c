#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "maps/abstractactionparser.h"

class AbstractOverlay;
class MapFileObject;
class MapManager;
class MapStyleObject;
class OverlayManager;
class ProgressObject;
class ZipExtractor;

/// Reads map packages: zip archives (".vpkg") of map files, render themes, overlays, elevation
/// files and action files with a JSON manifest that says what to install and how.
///
/// Lifecycle: parse gives the package a working folder of its own below "vpkg" in the offline
/// maps folder and extracts the manifest into it; processContent reads the manifest, asks the
/// manifest's pre-import question when it has one and starts the installation; the parser emits
/// processingFinished once per package, and deleteSourceFiles (through removeParserFile) removes
/// the working folder and a package that lies in the data folder. The destructor removes a
/// working folder that is still there, so none stays behind.
///
/// One package at a time: a package whose processContent is called while another one is being
/// processed waits, and starts once the running one has emitted processingFinished (or is gone).
/// Working folders left below "vpkg" by earlier runs are removed by parse only while no other
/// package is open. GUI thread only.
///
/// The manifest comes from outside: it is read up to maxManifestSize bytes with at most
/// maxManifestEntries entries over all its lists, or refused as a whole. Every file it names
/// must be a plain file name (elevation patterns a "*" and such a name); other entries are
/// dropped with a warning, so nothing the package names lies outside its working folder.
///
/// Installation, one step after the other: the archive is extracted flat into the working
/// folder (at most maxPackageFiles files, within the extractor's bounds, cancelable); the files
/// are moved into the data folders on the global thread pool; only then, and only when the
/// extraction wrote files, the maps, styles and overlays of an earlier installation of the same
/// unique ids are removed, so a cancelled or refused package leaves that installation as it
/// was. Then the package's action files run, and its overlays, maps and styles are imported one
/// entry at a time, each step going on when the manager reports the end of exactly the import
/// it started (a failed import included); the chain always ends with processingFinished.
class VordanthisMapPackageParser : public AbstractActionParser
{
    Q_OBJECT

public:
    static constexpr qint64 maxManifestSize = 1024 * 1024;
    static constexpr int maxManifestEntries = 10000;
    /// A package with more files than this is refused as a whole.
    static constexpr int maxPackageFiles = 10000;

    /// Moves one file (QFile::rename by default); every move of the installation goes
    /// through it, on the move worker's thread. Tests set one that fails; an empty function
    /// restores the default. Set it only while no installation moves files.
    using FileMover = std::function<bool(const QString &source, const QString &destination)>;
    static void setFileMover(const FileMover &mover);

    struct MapEntry {
        QString name;
        QString file;
        QString folder;     ///< label of the map folder, not a path
        int isMultiMap = 0; ///< 1 for a multi map
        int loadInLayer = 0;
        QString uniqueId;
        QString multiMapId;    ///< uniqueId of the multi map the map belongs to
        int manifestIndex = 0; ///< position in the manifest's list of maps
    };

    struct StyleEntry {
        QString file;
        int loadInLayer = 0;
        QString uniqueId;
    };

    struct OverlayEntry {
        QString file;
        bool load = false; ///< shown on the map after its import
        QString uniqueId;
    };

    struct ScriptEntry {
        int scriptType = 0;
        QString file;
    };

    explicit VordanthisMapPackageParser(QObject *parent = nullptr);
    ~VordanthisMapPackageParser() override;

    bool parse(const QString &filePath) override;

    /// The managers the installation imports into and removes from; without them (or once
    /// they are gone) their steps are skipped. They must be set before execute.
    void setManagers(MapManager *mapManager, OverlayManager *overlayManager);

    QString extractionFolder() const { return m_extractionFolder; }
    QString manifestFile() const { return m_manifestFile; }
    QString packageFile() const { return m_packageFile; }

    double mapPositionLatitude() const { return m_mapPositionLatitude; }
    double mapPositionLongitude() const { return m_mapPositionLongitude; }
    double mapPositionZoom() const { return m_mapPositionZoom; }
    bool hasMapPosition() const { return m_hasMapPosition; }
    QString websiteUrl() const { return m_websiteUrl; }
    QString preImportTitle() const { return m_preImportTitle; }
    QString preImportMessage() const { return m_preImportMessage; }
    QString postImportTitle() const { return m_postImportTitle; }
    QString postImportMessage() const { return m_postImportMessage; }
    QStringList elevationData() const { return m_elevationData; }
    /// Multi maps first (in reverse manifest order), then the other maps in manifest order.
    QList<MapEntry> maps() const { return m_maps; }
    QList<StyleEntry> styles() const { return m_styles; }
    QList<OverlayEntry> overlays() const { return m_overlays; }
    QList<ScriptEntry> scripts() const { return m_scripts; }

protected:
    void deleteSourceFiles() override;
    void processContent() override;
    void processCommands() override;

private:
    /// Reads the manifest and asks its question; the package is the running one.
    void startProcessing();
    /// False (after the message) when the manifest cannot be read or decoded, or is too large.
    bool readManifest();
    void readCommands(const QJsonObject &manifest);
    void readEntries(const QJsonObject &manifest);
    void onPreImportAnswer(int result);
    /// The steps of the installation, in this order.
    void prepareInstallation();
    void extractPackage();
    void onExtractFinished(const QStringList &files, bool canceled);
    void moveFiles();
    void onMoveFinished();
    void processScripts();
    void onChildFinished(AbstractActionParser *child);
    void processOverlays();
    void onOverlayImportFinished(const QString &file, const QList<AbstractOverlay *> &overlays);
    void processMaps();
    void onMapImportFinished(const QString &file, const QList<MapFileObject *> &maps);
    /// Shows the maps that asked for a layer, then forgets the map step's tables.
    void loadMapLayers();
    void processStyles();
    void onStyleImportFinished(const QString &file, const QList<MapStyleObject *> &styles);
    void finishInstallation();

    /// Whether the import of file is the one the running step waits for; it then waits no more.
    bool takeReport(const QString &file);
    /// Shows that the package could not be extracted and ends it: a package refused for its
    /// file count is told so, any other with the extraction error.
    void failExtraction(const QString &reason, bool tooManyFiles = false);
    void closeProgress();
    /// Removes the maps, styles and overlays that carry the unique ids of this package's entries.
    void removeEarlierInstallation();
    qlonglong getFolderId(const QString &label) const;
    /// The folders the move worker uses, read on the GUI thread before it starts.
    struct MoveTargets {
        QString elevationDataCachePath;
        QString offlineMapsPath;
        QString overlaysPath;
        QString mapStylesPath;
    };
    /// On a pool thread: moves the extracted files and rewrites the entries' paths.
    void moveWorker(const MoveTargets &targets);
    void onProcessingFinished();
    /// Starts the first waiting package once none runs, from the event loop.
    static void scheduleNextPackage();
    static void startNextPackage();
    /// Removes the working folder when it exists.
    void removeExtractionFolder();

    QString m_extractionFolder;
    QString m_manifestFile;
    QString m_packageFile;
    double m_mapPositionLatitude = 0.0;
    double m_mapPositionLongitude = 0.0;
    double m_mapPositionZoom = 10.0;
    bool m_hasMapPosition = false;
    QString m_websiteUrl;
    QString m_preImportTitle;
    QString m_preImportMessage;
    QString m_postImportTitle;
    QString m_postImportMessage;
    QStringList m_elevationData;
    QList<MapEntry> m_maps;
    QList<StyleEntry> m_styles;
    QList<OverlayEntry> m_overlays;
    QList<ScriptEntry> m_scripts;
    QFutureWatcher<void> m_moveWatcher; ///< the file moves of the installation
    bool m_finished = false;

    QPointer<MapManager> m_mapManager;
    QPointer<OverlayManager> m_overlayManager;
    QPointer<ProgressObject> m_progress;
    QPointer<ZipExtractor> m_extractor;
    /// The path of the import the running step waits for; a report of any other path is not
    /// this package's.
    QString m_pendingImport;
    /// The maps to show once every map is imported, by manifest position: map and layer.
    QMap<int, QPair<QPointer<MapFileObject>, int>> m_mapLayers;
    /// The multi maps of the map step by unique id.
    QHash<QString, QPointer<MapFileObject>> m_multiMaps;
    /// The folder below the styles folder that the move made for a theme file, by its path.
    QHash<QString, QString> m_styleFolders;
};
