#include "waypoints/watersupplyatwaypoint.h"

#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/waypointslogging.h"

namespace {
const char *const ICON = ":/images/marker_cat_drinkingwater.png";
const char *const DATE_FORMAT = "yyyy-MM-dd hh:mm:ss";
const char *const KEY_ID = "id";
const char *const KEY_LATITUDE = "lat";
const char *const KEY_LONGITUDE = "lng";
const char *const KEY_NAME = "name";
const char *const KEY_DESCRIPTION = "description";
const char *const KEY_PHOTO = "photoname";
const char *const KEY_MODIFIED = "modified_date";
const char *const KEY_DEACTIVATED = "deactivated";
const char *const KEY_RATING = "rating";
const char *const KEY_TYPE = "type";
} // namespace

WaterSupplyAtWaypoint::WaterSupplyAtWaypoint(QObject *parent)
    : AbstractWaypoint(WP_WaterSupplyAt, QGeoCoordinate(), parent)
{
    setIconQuietly(QLatin1String(ICON));
}

WaterSupplyAtWaypoint::~WaterSupplyAtWaypoint() = default;

QString WaterSupplyAtWaypoint::placeId(const QVariantMap &place)
{
    return place.value(QLatin1String(KEY_ID)).toString();
}

WaterSupplyAtWaypoint *WaterSupplyAtWaypoint::fromPlace(const QVariantMap &place)
{
    auto *waypoint = new WaterSupplyAtWaypoint();
    const auto value = [&place](const char *key) { return place.value(QLatin1String(key)); };
    waypoint->setPositionQuietly(QGeoCoordinate(value(KEY_LATITUDE).toDouble(), value(KEY_LONGITUDE).toDouble()));
    waypoint->m_waterSourceId = placeId(place);
    waypoint->setNameQuietly(value(KEY_NAME).toString());
    waypoint->m_description = value(KEY_DESCRIPTION).toString();
    waypoint->m_photoName = value(KEY_PHOTO).toString();
    waypoint->m_dateModified = QDateTime::fromString(value(KEY_MODIFIED).toString(), QLatin1String(DATE_FORMAT));
    waypoint->m_waterSourceDeactivated = value(KEY_DEACTIVATED).toInt() != 0;
    waypoint->m_rating = value(KEY_RATING).toInt();
    waypoint->m_waterSourceType = static_cast<WaterSourceType>(value(KEY_TYPE).toInt());
    return waypoint;
}

AbstractWaypoint *WaterSupplyAtWaypoint::clone(AbstractWaypoint *target)
{
    qCWarning(lcWaypoints) << "WaterSupplyAtWaypoint does not support cloning";
    return target;
}

TrackWaypoint *WaterSupplyAtWaypoint::toTrackWaypoint()
{
    auto *waypoint = new TrackWaypoint(position());
    waypoint->update_name(name());
    waypoint->update_description(m_description);
    return waypoint;
}

QString WaterSupplyAtWaypoint::getWaterSourceTypeString() const
{
    return getStringForWaterSourceType(m_waterSourceType);
}

QString WaterSupplyAtWaypoint::getStringForWaterSourceType(WaterSupplyAtWaypoint::WaterSourceType type)
{
    const Translator *texts = Translator::instance();
    switch (type) {
    case WST_Unspecified:
        return texts->strUnspecified();
    case WST_Well:
        return texts->strWell();
    case WST_AlpineBrook:
        return texts->strAlpineBrook();
    case WST_Brook:
        return texts->strBrook();
    case WST_WaterTap:
        return texts->strWaterTap();
    case WST_Spring:
        return texts->strSpring();
    }
    qCWarning(lcWaypoints).nospace() << "Unkown water source type: " << int(type);
    return texts->strUnspecified();
}

bool WaterSupplyAtWaypoint::update_waterSourceId(const QString &waterSourceId)
{
    if (m_waterSourceId == waterSourceId)
        return false;
    m_waterSourceId = waterSourceId;
    emit waterSourceIdChanged(m_waterSourceId);
    return true;
}

bool WaterSupplyAtWaypoint::update_rating(int rating)
{
    if (m_rating == rating)
        return false;
    m_rating = rating;
    emit ratingChanged(m_rating);
    return true;
}

bool WaterSupplyAtWaypoint::update_waterSourceType(WaterSupplyAtWaypoint::WaterSourceType waterSourceType)
{
    if (m_waterSourceType == waterSourceType)
        return false;
    m_waterSourceType = waterSourceType;
    emit waterSourceTypeChanged(m_waterSourceType);
    return true;
}

bool WaterSupplyAtWaypoint::update_description(const QString &description)
{
    if (m_description == description)
        return false;
    m_description = description;
    emit descriptionChanged(m_description);
    return true;
}

bool WaterSupplyAtWaypoint::update_dateModified(const QDateTime &dateModified)
{
    if (m_dateModified == dateModified)
        return false;
    m_dateModified = dateModified;
    emit dateModifiedChanged(m_dateModified);
    return true;
}

bool WaterSupplyAtWaypoint::update_photoName(const QString &photoName)
{
    if (m_photoName == photoName)
        return false;
    m_photoName = photoName;
    emit photoNameChanged(m_photoName);
    return true;
}

bool WaterSupplyAtWaypoint::update_waterSourceDeactivated(bool waterSourceDeactivated)
{
    if (m_waterSourceDeactivated == waterSourceDeactivated)
        return false;
    m_waterSourceDeactivated = waterSourceDeactivated;
    emit waterSourceDeactivatedChanged(m_waterSourceDeactivated);
    return true;
}

#include "moc_watersupplyatwaypoint.cpp"
