#pragma once

#include <QPointer>
#include <QStringList>

#include "media/mediaentrylist.h"
#include "waypoints/abstractwaypoint.h"

class GlobalSettings;

/// A waypoint that the user owns and edits and that the waypoint tables store row by row:
/// a row id, a category, a description, a link and its media files.
///
/// The media list and its entries belong to the point; the files on disk do not: destroying
/// a point leaves them in place, and only deleteMediaFiles() removes them (and only inside
/// the data folder). The point follows the settings object it saw at construction: marker
/// size changes reach iconWidth and iconHeight, and Garmin symbol icons are kept in the
/// symbol style that usePlainGarminSymbols selects. Once that settings object is gone
/// (shut-down) icon and setting changes are ignored and media paths are stored and loaded
/// unchanged.
class AbstractComplexWaypoint : public AbstractWaypoint
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(qlonglong wp_cat_id READ wp_cat_id NOTIFY wp_cat_idChanged)
    Q_PROPERTY(MediaEntryList *media READ media CONSTANT)

public:
    AbstractComplexWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent = nullptr);
    ~AbstractComplexWaypoint() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    QString description() const { return m_description; }
    QString url() const { return m_url; }
    qlonglong wp_cat_id() const { return m_wp_cat_id; }
    /// The attached media files, one entry each; the list lives as long as the point.
    MediaEntryList *media() const { return m_media; }

    /// Stores the row id without dbRowIdChanged (a batch insert of many points).
    void setDbRowId(qlonglong dbRowId) { m_dbRowId = dbRowId; }

    /// The paths of the media entries, in list order.
    QStringList mediaFilePaths() const;

    /// Also reads "media" (its entries are appended behind those already listed; an element
    /// that is not a map, or lacks a key, gives type 0 and/or an empty path) and "cat_id".
    void loadFromMap(const QVariantMap &map) override;
    /// Adds "media" (one map per entry: "mf" the stored path, "mt" the type) and "cat_id".
    QVariantMap toMap() const override;

    /// Copies category, description, link, position, name, time, distance, visibility, icon
    /// and distance to location into target through its setters, then a copy of every media
    /// file, made beside the original under a free name, as new entries of target. Kind,
    /// special fields, moveable, icon size and alignment, cluster membership, drawing order
    /// and row id stay the target's. Returns target.
    AbstractComplexWaypoint *copyTo(AbstractComplexWaypoint *target);

    /// Removes the waypoint's media files from the disk (see removeMediaFiles); the entries
    /// stay listed.
    virtual void deleteMediaFiles();
    /// Removes the files that exist and whose canonical path lies inside the data folder;
    /// anything else (outside the data folder, reached through "..", or through a symbolic
    /// link pointing out of it) stays. A failed removal is logged and the rest go on.
    static void removeMediaFiles(const QStringList &paths);
    /// Whether a file's canonical path lies inside a folder's canonical path.
    static bool isInsideFolder(const QString &path, const QString &folder);

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_description(const QString &description);
    bool update_url(const QString &url);
    bool update_wp_cat_id(qlonglong wp_cat_id);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void descriptionChanged(const QString &description);
    void urlChanged(const QString &url);
    void wp_cat_idChanged(qlonglong wp_cat_id);

protected:
    /// Keeps a Garmin symbol icon in the style the settings select: ":/data/garmin_plain/"
    /// centred, or ":/data/garmin/" anchored at the top, both at the marker size.
    void handleIconChanged() override;

private:
    qlonglong m_dbRowId = -1;
    QString m_description;
    QString m_url;
    qlonglong m_wp_cat_id = -1;
    MediaEntryList *m_media;
    QPointer<GlobalSettings> m_settings;
};
