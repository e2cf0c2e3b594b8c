#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "maps/abstractactionparser.h"
#include "maps/mappackagemanifest.h"

class AbstractOverlay;
class MapFileObject;
class MapManager;
class MapStyleObject;
class OverlayManager;
class ProgressObject;
class ZipExtractor;

/// Installs map packages: zip archives (".vpkg") of map files, render themes, overlays,
/// elevation files and action files with a JSON manifest that says what to install and how
/// (read by MapPackageManifest).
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
/// The manifest file is read up to maxManifestSize bytes; a manifest the reader refuses ends
/// the package with a message.
///
/// Installation, one step after the other: the archive is extracted flat into the working
/// folder (at most maxPackageFiles files, within the extractor's bounds, cancelable); the files
/// are moved into the data folders on the global thread pool; then the package's action files
/// run, and its overlays, maps and styles are imported one entry at a time, each step going on
/// when the manager reports the end of exactly the import it started (a failed import
/// included); the chain always ends with processingFinished.
///
/// A reinstall replaces only what a package installed, item by item: the maps, styles and
/// overlays that carry an entry's unique id when the files have been moved in are removed once
/// that entry's import gave something. A cancelled or refused package, and an entry whose file
/// does not import, leave the earlier items as they were. Copies the user made of a package's
/// map carry no unique id and are never touched.
class VordanthisMapPackageParser : public AbstractActionParser
{
    Q_OBJECT

public:
    static constexpr qint64 maxManifestSize = MapPackageManifest::maxSize;
    static constexpr int maxManifestEntries = MapPackageManifest::maxEntries;
    /// A package with more files than this is refused as a whole.
    static constexpr int maxPackageFiles = 10000;

    /// Moves one file (QFile::rename by default); every move of the installation goes
    /// through it, on the move worker's thread. Tests set one that fails; an empty function
    /// restores the default. Set it only while no installation moves files.
    using FileMover = std::function<bool(const QString &source, const QString &destination)>;
    static void setFileMover(const FileMover &mover);

    using MapEntry = MapPackageManifest::MapEntry;
    using StyleEntry = MapPackageManifest::StyleEntry;
    using OverlayEntry = MapPackageManifest::OverlayEntry;
    using ScriptEntry = MapPackageManifest::ScriptEntry;

    explicit VordanthisMapPackageParser(QObject *parent = nullptr);
    ~VordanthisMapPackageParser() override;

    bool parse(const QString &filePath) override;

    /// The managers the installation imports into and removes from; without them (or once
    /// they are gone) their steps are skipped. They must be set before execute.
    void setManagers(MapManager *mapManager, OverlayManager *overlayManager);

    QString extractionFolder() const { return m_extractionFolder; }
    QString manifestFile() const { return m_manifestFile; }
    QString packageFile() const { return m_packageFile; }

    /// The commands of the manifest once it was read.
    double mapPositionLatitude() const { return m_manifest.mapPositionLatitude(); }
    double mapPositionLongitude() const { return m_manifest.mapPositionLongitude(); }
    double mapPositionZoom() const { return m_manifest.mapPositionZoom(); }
    bool hasMapPosition() const { return m_manifest.hasMapPosition(); }
    QString websiteUrl() const { return m_manifest.websiteUrl(); }
    QString preImportTitle() const { return m_manifest.preImportTitle(); }
    QString preImportMessage() const { return m_manifest.preImportMessage(); }
    QString postImportTitle() const { return m_manifest.postImportTitle(); }
    QString postImportMessage() const { return m_manifest.postImportMessage(); }
    /// The entries still to install, read from the manifest and rewritten by the move.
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
    /// Notes the maps, styles and overlays that carry the unique ids of this package's entries.
    void collectEarlierInstallation();
    /// Remove the earlier items of uniqueId, once an entry of that id was imported.
    void replaceEarlierMaps(const QString &uniqueId);
    void replaceEarlierStyles(const QString &uniqueId);
    void replaceEarlierOverlays(const QString &uniqueId);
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
    MapPackageManifest m_manifest;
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
    /// The folder below the styles folder that the move made for a theme file, by the theme's
    /// path; the move fills it under its unfinished name (StyleImporter::unfinishedFolder).
    QHash<QString, QString> m_styleFolders;
    /// The items of an earlier installation by unique id, noted once the files are moved in.
    QHash<QString, QList<QPointer<MapFileObject>>> m_earlierMaps;
    QHash<QString, QList<QPointer<MapStyleObject>>> m_earlierStyles;
    QHash<QString, QList<QPointer<AbstractOverlay>>> m_earlierOverlays;
};
