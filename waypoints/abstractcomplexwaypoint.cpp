#include "waypoints/abstractcomplexwaypoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/globalsettings.h"
#include "waypoints/waypointslogging.h"

namespace {
const char *const KEY_CATEGORY = "cat_id";
const char *const KEY_MEDIA = "media";
const char *const KEY_MEDIA_FILE = "mf";
const char *const KEY_MEDIA_TYPE = "mt";
} // namespace

AbstractComplexWaypoint::AbstractComplexWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent)
    : AbstractWaypoint(type, position, parent)
{
}

AbstractComplexWaypoint::~AbstractComplexWaypoint() = default;

QStringList AbstractComplexWaypoint::mediaFilePaths() const
{
    QStringList paths;
    for (const MediaFile &file : m_mediaFiles)
        paths.append(file.path);
    return paths;
}

void AbstractComplexWaypoint::loadFromMap(const QVariantMap &map)
{
    AbstractWaypoint::loadFromMap(map);
    if (map.contains(QLatin1String(KEY_CATEGORY)))
        update_wp_cat_id(map.value(QLatin1String(KEY_CATEGORY)).toLongLong());
    if (map.contains(QLatin1String(KEY_MEDIA))) {
        const GlobalSettings *settings = GlobalSettings::instance();
        const QVariantList media = map.value(QLatin1String(KEY_MEDIA)).toList();
        for (const QVariant &entry : media) {
            const QVariantMap fields = entry.toMap();
            MediaFile file;
            file.path = settings->toAbsolutePath(fields.value(QLatin1String(KEY_MEDIA_FILE)).toString());
            file.type = fields.value(QLatin1String(KEY_MEDIA_TYPE)).toInt();
            m_mediaFiles.append(file);
        }
    }
}

QVariantMap AbstractComplexWaypoint::toMap() const
{
    QVariantMap map = AbstractWaypoint::toMap();
    map.insert(QLatin1String(KEY_CATEGORY), m_wp_cat_id);
    const GlobalSettings *settings = GlobalSettings::instance();
    QVariantList media;
    for (const MediaFile &file : m_mediaFiles) {
        QVariantMap fields;
        fields.insert(QLatin1String(KEY_MEDIA_FILE), settings->toStoredPath(file.path));
        fields.insert(QLatin1String(KEY_MEDIA_TYPE), file.type);
        media.append(fields);
    }
    map.insert(QLatin1String(KEY_MEDIA), media);
    return map;
}

void AbstractComplexWaypoint::deleteMediaFiles()
{
    removeMediaFiles(mediaFilePaths());
}

void AbstractComplexWaypoint::removeMediaFiles(const QStringList &paths)
{
    const QString root = GlobalSettings::instance()->appRootPath();
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        if (!isInsideFolder(path, root)) {
            qCWarning(lcWaypoints).noquote().nospace() << "Media file outside the data folder kept: " << path;
            continue;
        }
        if (!QFile::remove(path))
            qCWarning(lcWaypoints).noquote().nospace() << "Error deleting media file " << path;
    }
}

bool AbstractComplexWaypoint::isInsideFolder(const QString &path, const QString &folder)
{
    const QString canonicalFile = QFileInfo(path).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty())
        return false;
    const QString prefix = canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder
                                                                      : canonicalFolder + QLatin1Char('/');
    return canonicalFile.startsWith(prefix);
}

bool AbstractComplexWaypoint::update_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool AbstractComplexWaypoint::update_description(const QString & description)
{
    if (m_description == description)
        return false;
    m_description = description;
    emit descriptionChanged(m_description);
    return true;
}

bool AbstractComplexWaypoint::update_url(const QString & url)
{
    if (m_url == url)
        return false;
    m_url = url;
    emit urlChanged(m_url);
    return true;
}

bool AbstractComplexWaypoint::update_wp_cat_id(qlonglong wp_cat_id)
{
    if (m_wp_cat_id == wp_cat_id)
        return false;
    m_wp_cat_id = wp_cat_id;
    emit wp_cat_idChanged(m_wp_cat_id);
    return true;
}
