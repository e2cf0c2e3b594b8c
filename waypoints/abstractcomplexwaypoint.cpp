#include "waypoints/abstractcomplexwaypoint.h"

#include <QFile>
#include <QFileInfo>

#include "genericonlinemap/utils.h"
#include "media/mediaentry.h"
#include "settings/globalsettings.h"
#include "waypoints/waypointslogging.h"

namespace {
const char *const KEY_CATEGORY = "cat_id";
const char *const KEY_MEDIA = "media";
const char *const KEY_MEDIA_FILE = "mf";
const char *const KEY_MEDIA_TYPE = "mt";
const char *const GARMIN_FOLDER = ":/data/garmin/";
const char *const GARMIN_PLAIN_FOLDER = ":/data/garmin_plain/";
} // namespace

AbstractComplexWaypoint::AbstractComplexWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent)
    : AbstractWaypoint(type, position, parent)
    , m_media(new MediaEntryList(this))
    , m_settings(GlobalSettings::instance())
{
    connect(m_settings, &GlobalSettings::usePlainGarminSymbolsChanged, this,
            &AbstractComplexWaypoint::handleIconChanged);
    connect(m_settings, &GlobalSettings::waypointMarkerSizeChanged, this, &AbstractWaypoint::update_iconWidth);
    connect(m_settings, &GlobalSettings::waypointMarkerSizeChanged, this, &AbstractWaypoint::update_iconHeight);
}

AbstractComplexWaypoint::~AbstractComplexWaypoint() = default;

QStringList AbstractComplexWaypoint::mediaFilePaths() const
{
    QStringList paths;
    for (int i = 0; i < m_media->count(); ++i)
        paths.append(m_media->at(i)->file());
    return paths;
}

void AbstractComplexWaypoint::loadFromMap(const QVariantMap &map)
{
    AbstractWaypoint::loadFromMap(map);
    if (map.contains(QLatin1String(KEY_MEDIA))) {
        const QVariantList media = map.value(QLatin1String(KEY_MEDIA)).toList();
        QList<MediaEntry *> entries;
        entries.reserve(media.size());
        for (const QVariant &element : media) {
            const QVariantMap fields = element.toMap();
            const auto type = static_cast<MediaEntry::MediaType>(fields.value(QLatin1String(KEY_MEDIA_TYPE)).toInt());
            const QString stored = fields.value(QLatin1String(KEY_MEDIA_FILE)).toString();
            entries.append(new MediaEntry(type, m_settings ? m_settings->toAbsolutePath(stored) : stored, true));
        }
        m_media->append(entries);
    }
    if (map.contains(QLatin1String(KEY_CATEGORY)))
        update_wp_cat_id(map.value(QLatin1String(KEY_CATEGORY)).toLongLong());
}

QVariantMap AbstractComplexWaypoint::toMap() const
{
    QVariantMap map = AbstractWaypoint::toMap();
    QVariantList media;
    media.reserve(m_media->count());
    for (int i = 0; i < m_media->count(); ++i) {
        const MediaEntry *entry = m_media->at(i);
        QVariantMap fields;
        const QString file = entry->file();
        fields.insert(QLatin1String(KEY_MEDIA_FILE), m_settings ? m_settings->toStoredPath(file) : file);
        fields.insert(QLatin1String(KEY_MEDIA_TYPE), int(entry->mediaType()));
        media.append(fields);
    }
    map.insert(QLatin1String(KEY_MEDIA), media);
    map.insert(QLatin1String(KEY_CATEGORY), m_wp_cat_id);
    return map;
}

AbstractComplexWaypoint *AbstractComplexWaypoint::copyTo(AbstractComplexWaypoint *target)
{
    if (!target)
        return nullptr;
    target->update_wp_cat_id(m_wp_cat_id);
    target->update_description(m_description);
    target->update_url(m_url);
    target->update_position(position());
    target->update_name(name());
    target->update_time(time());
    target->update_distance(distance());
    target->update_visible(visible());
    target->update_icon(icon());
    target->update_distanceToLocation(distanceToLocation());

    // The files are copied before any entry is added, so a copy into the point itself
    // copies each original once.
    QList<MediaEntry *> copies;
    for (int i = 0; i < m_media->count(); ++i) {
        const MediaEntry *entry = m_media->at(i);
        const QString source = entry->file();
        const QFileInfo info(source);
        const QString copy = getUniqueFileName(info.path(), info.completeBaseName(), info.suffix());
        if (!QFile::copy(source, copy))
            qCWarning(lcWaypoints).noquote().nospace() << "Error while copying file from " << source << " to " << copy;
        copies.append(new MediaEntry(entry->mediaType(), copy, true));
    }
    target->media()->append(copies);
    return target;
}

void AbstractComplexWaypoint::handleIconChanged()
{
    if (!m_settings)
        return;
    const QString current = icon();
    const QLatin1String normalFolder(GARMIN_FOLDER);
    const QLatin1String plainFolder(GARMIN_PLAIN_FOLDER);
    const bool inNormal = current.contains(normalFolder);
    const bool inPlain = current.contains(plainFolder);
    const int markerSize = m_settings->waypointMarkerSize();
    // The new icon goes through the icon check, which calls this again; that pass finds the
    // icon in the selected style already and changes nothing.
    if (m_settings->usePlainGarminSymbols()) {
        if (!inNormal && !inPlain)
            return;
        update_iconAlign(IA_Center);
        update_iconWidth(markerSize);
        update_iconHeight(markerSize);
        if (inPlain)
            return;
        update_icon(QString(current).replace(normalFolder, plainFolder));
    } else {
        if (!inPlain)
            return;
        update_iconAlign(IA_Top);
        update_iconWidth(markerSize);
        update_iconHeight(markerSize);
        update_icon(QString(current).replace(plainFolder, normalFolder));
    }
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
    const QString prefix =
        canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder : canonicalFolder + QLatin1Char('/');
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

bool AbstractComplexWaypoint::update_description(const QString &description)
{
    if (m_description == description)
        return false;
    m_description = description;
    emit descriptionChanged(m_description);
    return true;
}

bool AbstractComplexWaypoint::update_url(const QString &url)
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

#include "moc_abstractcomplexwaypoint.cpp"
