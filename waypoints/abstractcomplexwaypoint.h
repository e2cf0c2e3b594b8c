#pragma once

#include <QList>
#include <QStringList>

#include "waypoints/abstractwaypoint.h"

/// A waypoint that the waypoint tables store: a row id, a description, a URL, a category
/// and its media files. Holds the stored fields only.
class AbstractComplexWaypoint : public AbstractWaypoint
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(qlonglong wp_cat_id READ wp_cat_id NOTIFY wp_cat_idChanged)

public:
    /// One media file of a waypoint: its absolute path and its media type.
    struct MediaFile
    {
        QString path;
        int type = 0;
        bool operator==(const MediaFile &other) const { return path == other.path && type == other.type; }
    };

    AbstractComplexWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent = nullptr);
    ~AbstractComplexWaypoint() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    QString description() const { return m_description; }
    QString url() const { return m_url; }
    qlonglong wp_cat_id() const { return m_wp_cat_id; }

    /// Stores the row id without dbRowIdChanged (for objects nothing is connected to yet).
    void setDbRowId(qlonglong dbRowId) { m_dbRowId = dbRowId; }

    QList<MediaFile> mediaFiles() const { return m_mediaFiles; }
    void setMediaFiles(const QList<MediaFile> &mediaFiles) { m_mediaFiles = mediaFiles; }
    QStringList mediaFilePaths() const;

    void loadFromMap(const QVariantMap &map) override;
    /// Adds "cat_id" and "media" (one map per file: "mf" the stored path, "mt" the type).
    QVariantMap toMap() const override;

    /// Removes the waypoint's media files from the disk (see removeMediaFiles).
    virtual void deleteMediaFiles();
    /// Removes the files that exist and whose canonical path lies inside the data folder;
    /// anything else (outside the data folder, reached through "..", or through a symbolic
    /// link pointing out of it) stays. A failed removal is logged and the rest go on.
    static void removeMediaFiles(const QStringList &paths);
    /// Whether a file's canonical path lies inside a folder's canonical path.
    static bool isInsideFolder(const QString &path, const QString &folder);

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_description(const QString & description);
    bool update_url(const QString & url);
    bool update_wp_cat_id(qlonglong wp_cat_id);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void descriptionChanged(const QString & description);
    void urlChanged(const QString & url);
    void wp_cat_idChanged(qlonglong wp_cat_id);

private:
    qlonglong m_dbRowId = -1;
    QString m_description;
    QString m_url;
    qlonglong m_wp_cat_id = -1;
    QList<MediaFile> m_mediaFiles;
};
