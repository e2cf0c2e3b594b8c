#include "waypoints/mapsforgepoioverlay.h"

namespace {
const char *const KEY_ICON_IDS = "mf_icon_ids";
const char *const KEY_SELECTED_CATEGORY_IDS = "mf_s_cat_ids";
const char *const KEY_OVERLAY_CATEGORY_IDS = "mf_ov_cat_ids";
} // namespace

MapsforgePoiOverlay::MapsforgePoiOverlay(QObject *parent) : AbstractFileOverlay(ET_Mapsforge, parent) {}

MapsforgePoiOverlay::~MapsforgePoiOverlay() = default;

void MapsforgePoiOverlay::loadFromMap(const QVariantMap &map)
{
    AbstractFileOverlay::loadFromMap(map);
    if (map.contains(QLatin1String(KEY_ICON_IDS)))
        m_iconIds = map.value(QLatin1String(KEY_ICON_IDS));
    if (map.contains(QLatin1String(KEY_SELECTED_CATEGORY_IDS)))
        m_selectedCategoryIds = map.value(QLatin1String(KEY_SELECTED_CATEGORY_IDS));
    if (map.contains(QLatin1String(KEY_OVERLAY_CATEGORY_IDS)))
        m_overlayCategoryIds = map.value(QLatin1String(KEY_OVERLAY_CATEGORY_IDS));
}

QVariantMap MapsforgePoiOverlay::toMap() const
{
    QVariantMap map = AbstractFileOverlay::toMap();
    map.insert(QLatin1String(KEY_ICON_IDS), m_iconIds);
    map.insert(QLatin1String(KEY_SELECTED_CATEGORY_IDS), m_selectedCategoryIds);
    map.insert(QLatin1String(KEY_OVERLAY_CATEGORY_IDS), m_overlayCategoryIds);
    return map;
}

void MapsforgePoiOverlay::loadItemsForRegion(const QGeoShape &, int)
{
    emit itemsLoaded();
}

void MapsforgePoiOverlay::removeItem(AbstractWaypoint *item)
{
    rawOverlays()->remove(item);
}

void MapsforgePoiOverlay::searchAsync(const QString &, int, const QGeoShape &)
{
    emit searchFinished({});
}
