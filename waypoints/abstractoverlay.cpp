#include "waypoints/abstractoverlay.h"

#include <QPointer>
#include <QVector>

#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {
const char *const OVERLAY_KEY_CATEGORY = "cat_id";
const char *const KEY_ZOOM_MIN = "zoom_min";
const char *const KEY_ZOOM_MAX = "zoom_max";
const char *const KEY_UNIQUE_ID = "uoid";
// The drinking-water service is named the same in every language.
const char *const WATER_SUPPLY_SERVICE_NAME = "Aquaspot";
} // namespace

AbstractOverlay::AbstractOverlay(OverlayType type, QObject *parent)
    : QObject(parent)
    , m_overlayType(type)
    , m_visibleItemsSource(new SortedAbstractWaypointList(this))
    , m_rawOverlays(new AbstractWaypointList(this))
    , m_dateAdded(QDateTime::currentDateTime())
    , m_settings(GlobalSettings::instance())
{
    m_visibleItemsSource->setSourceModel(m_rawOverlays);
    m_visibleItemsSource->set_filterClustered(true);
    m_visibleItemsSource->setSorting(SortedAbstractWaypointList::ST_Unsorted, true);
    connect(this, &AbstractOverlay::overlayTypeChanged, this, &AbstractOverlay::refreshOverlayTypeString);
    emit overlayTypeChanged(m_overlayType);
}

AbstractOverlay::~AbstractOverlay() = default;

QString AbstractOverlay::displayNameOfType(int overlayType)
{
    switch (overlayType) {
    case ET_Bookmark:
        return Translator::instance()->strBookmarks();
    case ET_Mapsforge:
        return Translator::instance()->strMapsforge();
    case ET_Vordanthis:
        return Translator::instance()->strVordanthis();
    case ET_WaterSupply:
        return QString::fromLatin1(WATER_SUPPLY_SERVICE_NAME);
    default:
        return QString();
    }
}

GlobalSettings *AbstractOverlay::settings() const
{
    return m_settings;
}

bool AbstractOverlay::clearOutsideZoomRange(int zoomLevel)
{
    if (zoomLevel >= m_minZoomLevel && zoomLevel <= m_maxZoomLevel)
        return false;
    clearItems();
    emit itemsLoaded();
    return true;
}

void AbstractOverlay::removeItemsOutside(const QGeoShape &region)
{
    QVector<QPointer<AbstractWaypoint>> shown;
    shown.reserve(m_rawOverlays->count());
    for (int i = 0; i < m_rawOverlays->count(); ++i)
        shown.append(m_rawOverlays->at(i));
    for (const QPointer<AbstractWaypoint> &item : qAsConst(shown)) {
        if (item && !region.contains(item->position()))
            removeItem(item.data());
    }
}

void AbstractOverlay::refreshOverlayTypeString()
{
    update_overlayTypeString(displayNameOfType(m_overlayType));
}

void AbstractOverlay::loadFromMap(const QVariantMap &map)
{
    if (map.contains(QLatin1String(OVERLAY_KEY_CATEGORY)))
        update_wp_cat_id(map.value(QLatin1String(OVERLAY_KEY_CATEGORY)).toLongLong());
    if (map.contains(QLatin1String(KEY_ZOOM_MIN)))
        update_minZoomLevel(map.value(QLatin1String(KEY_ZOOM_MIN)).toInt());
    if (map.contains(QLatin1String(KEY_ZOOM_MAX)))
        update_maxZoomLevel(map.value(QLatin1String(KEY_ZOOM_MAX)).toInt());
    if (map.contains(QLatin1String(KEY_UNIQUE_ID)))
        update_uniqueOverlayId(map.value(QLatin1String(KEY_UNIQUE_ID)).toString());
}

QVariantMap AbstractOverlay::toMap() const
{
    QVariantMap map;
    map.insert(QLatin1String(OVERLAY_KEY_CATEGORY), m_wp_cat_id);
    map.insert(QLatin1String(KEY_ZOOM_MIN), m_minZoomLevel);
    map.insert(QLatin1String(KEY_ZOOM_MAX), m_maxZoomLevel);
    map.insert(QLatin1String(KEY_UNIQUE_ID), m_uniqueOverlayId);
    return map;
}

void AbstractOverlay::clearItems()
{
    m_rawOverlays->clear();
}

bool AbstractOverlay::update_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool AbstractOverlay::update_overlayType(AbstractOverlay::OverlayType overlayType)
{
    if (m_overlayType == overlayType)
        return false;
    m_overlayType = overlayType;
    emit overlayTypeChanged(m_overlayType);
    return true;
}

bool AbstractOverlay::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool AbstractOverlay::update_visibleItemsSource(SortedAbstractWaypointList *visibleItemsSource)
{
    if (m_visibleItemsSource == visibleItemsSource)
        return false;
    m_visibleItemsSource = visibleItemsSource;
    emit visibleItemsSourceChanged(m_visibleItemsSource);
    return true;
}

bool AbstractOverlay::update_rawOverlays(AbstractWaypointList *rawOverlays)
{
    if (m_rawOverlays == rawOverlays)
        return false;
    m_rawOverlays = rawOverlays;
    emit rawOverlaysChanged(m_rawOverlays);
    return true;
}

bool AbstractOverlay::update_dateAdded(const QDateTime &dateAdded)
{
    if (m_dateAdded == dateAdded)
        return false;
    m_dateAdded = dateAdded;
    emit dateAddedChanged(m_dateAdded);
    return true;
}

bool AbstractOverlay::update_loadedInMapType(AbstractOverlay::LoadedType loadedInMapType)
{
    if (m_loadedInMapType == loadedInMapType)
        return false;
    m_loadedInMapType = loadedInMapType;
    emit loadedInMapTypeChanged(m_loadedInMapType);
    return true;
}

bool AbstractOverlay::update_overlayTypeString(const QString &overlayTypeString)
{
    if (m_overlayTypeString == overlayTypeString)
        return false;
    m_overlayTypeString = overlayTypeString;
    emit overlayTypeStringChanged(m_overlayTypeString);
    return true;
}

bool AbstractOverlay::update_wp_cat_id(qlonglong wp_cat_id)
{
    if (m_wp_cat_id == wp_cat_id)
        return false;
    m_wp_cat_id = wp_cat_id;
    emit wp_cat_idChanged(m_wp_cat_id);
    return true;
}

bool AbstractOverlay::update_minZoomLevel(int minZoomLevel)
{
    if (m_minZoomLevel == minZoomLevel)
        return false;
    m_minZoomLevel = minZoomLevel;
    emit minZoomLevelChanged(m_minZoomLevel);
    return true;
}

bool AbstractOverlay::update_maxZoomLevel(int maxZoomLevel)
{
    if (m_maxZoomLevel == maxZoomLevel)
        return false;
    m_maxZoomLevel = maxZoomLevel;
    emit maxZoomLevelChanged(m_maxZoomLevel);
    return true;
}

bool AbstractOverlay::update_uniqueOverlayId(const QString &uniqueOverlayId)
{
    if (m_uniqueOverlayId == uniqueOverlayId)
        return false;
    m_uniqueOverlayId = uniqueOverlayId;
    emit uniqueOverlayIdChanged(m_uniqueOverlayId);
    return true;
}

#include "moc_abstractoverlay.cpp"
