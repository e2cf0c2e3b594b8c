#pragma once

#include <QFutureWatcher>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "maps/abstractactionparser.h"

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
class VordanthisMapPackageParser : public AbstractActionParser
{
    Q_OBJECT

public:
    static constexpr qint64 maxManifestSize = 1024 * 1024;
    static constexpr int maxManifestEntries = 10000;

    struct MapEntry {
        QString name;
        QString file;
        QString folder;     ///< label of the map folder, not a path
        int isMultiMap = 0; ///< 1 for a multi map
        int loadInLayer = 0;
        QString uniqueId;
        QString multiMapId; ///< uniqueId of the multi map the map belongs to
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
    /// The first step of the installation; the installation itself is not there yet, so the
    /// package ends here.
    void prepareInstallation();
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
};
