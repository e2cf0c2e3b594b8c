#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;

/// The manifest of a map package (its "json" file): the commands (map position, website, the
/// texts before and after the installation) and the entries to install (elevation files,
/// action files, overlays, styles and maps).
///
/// The reader works on the manifest's bytes alone: it touches no file, no setting and no
/// manager, so any bytes may be handed to it. The bytes come from outside and are bounded:
/// more than maxSize bytes, text that is no JSON, or more than maxEntries entries over all its
/// lists refuse the manifest as a whole. Every file an entry names must be a plain file name
/// (an elevation entry may be a pattern, a "*" and such a name); other entries are dropped
/// with a warning. A map position off the globe or a zoom outside the levels of the map view
/// is dropped with a warning as well.
class MapPackageManifest
{
public:
    static constexpr qint64 maxSize = 1024 * 1024;
    static constexpr int maxEntries = 10000;
    /// The zoom levels of the map view; a package's position must name one of them.
    static constexpr double minZoom = 0.0;
    static constexpr double maxZoom = 22.0;
    /// The layer values of "load_in_layer": none, the main layer, the overlay layer.
    static constexpr int noLayer = -1;
    static constexpr int overlayLayer = 1;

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

    /// Reads the manifest from data, with the texts of language (compared exactly, else the
    /// "default" texts). False when it is refused; the manifest is then empty.
    bool read(const QByteArray &data, const QString &language);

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

private:
    void readCommands(const QJsonObject &manifest, const QString &language);
    void readMapPosition(const QJsonObject &command);
    void readEntries(const QJsonObject &manifest);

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
};
