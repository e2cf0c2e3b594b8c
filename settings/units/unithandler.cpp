#include "settings/units/unithandler.h"

#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/imperialdistanceunitadapter.h"
#include "settings/units/metricdistanceunitadapter.h"
#include "settings/units/nauticdistanceunitadapter.h"

QPointer<UnitHandler> UnitHandler::s_instance;

UnitHandler *UnitHandler::instance()
{
    if (!s_instance)
        s_instance = new UnitHandler();
    return s_instance;
}

UnitHandler::UnitHandler(QObject *parent)
    : UnitConstants(parent)
{
    // QML hands getUnitName() a number; the engine converts it once the enum type is known by name.
    qRegisterMetaType<AbstractDistanceUnitAdapter::UnitType>("AbstractDistanceUnitAdapter::UnitType");
    m_coordinateProjection = new CoordinateProjection(this);
    m_settings = GlobalSettings::instance();
    setUnitAdapter(m_settings->distanceMetric());
    connect(m_settings, &GlobalSettings::distanceMetricChanged, this, &UnitHandler::updateUnitAdapter);
}

UnitHandler::~UnitHandler() = default;

bool UnitHandler::update_coordinateProjection(CoordinateProjection *coordinateProjection)
{
    if (m_coordinateProjection == coordinateProjection)
        return false;
    m_coordinateProjection = coordinateProjection;
    emit coordinateProjectionChanged(m_coordinateProjection);
    return true;
}

void UnitHandler::updateUnitAdapter(UnitHandler::DistanceMetric distanceMetric)
{
    setUnitAdapter(distanceMetric);
    emit unitSystemChanged();
}

void UnitHandler::setUnitAdapter(UnitHandler::DistanceMetric distanceMetric)
{
    // An unknown unit system falls back to the metric one, so there is always an adapter.
    switch (distanceMetric) {
    case Imperial:
        m_unitAdapter = std::make_unique<ImperialDistanceUnitAdapter>();
        break;
    case Nautic:
        m_unitAdapter = std::make_unique<NauticDistanceUnitAdapter>();
        break;
    case Metric:
    default:
        m_unitAdapter = std::make_unique<MetricDistanceUnitAdapter>();
        break;
    }
}

QString UnitHandler::getLongDistanceString() const
{
    return m_unitAdapter->getUnitName(AbstractDistanceUnitAdapter::UT_LongUnit);
}

QString UnitHandler::getShortDistanceString() const
{
    return m_unitAdapter->getUnitName(AbstractDistanceUnitAdapter::UT_ShortUnit);
}

QString UnitHandler::getSpeedString() const
{
    return m_unitAdapter->getUnitName(AbstractDistanceUnitAdapter::UT_SpeedUnit);
}

QString UnitHandler::getUnitName(AbstractDistanceUnitAdapter::UnitType type) const
{
    return m_unitAdapter->getUnitName(type);
}

int UnitHandler::temperatureUnit() const
{
    return m_settings ? static_cast<int>(m_settings->temperatureUnit()) : -1;
}

QString UnitHandler::getTemperatureString() const
{
    switch (temperatureUnit()) {
    case Celsius:
        return QStringLiteral("°C");
    case Fahrenheit:
        return QStringLiteral("°F");
    case Kelvin:
        return QStringLiteral("K");
    default:
        return QString();
    }
}

QString UnitHandler::getStringForTemperature(double celsius) const
{
    return QStringLiteral("%1%2").arg(QString::number(convertCelsiusToTemperature(celsius), 'f', 1),
                                      getTemperatureString());
}

QString UnitHandler::getScaleText(int mapScaleValue) const
{
    return m_unitAdapter->getDistanceString(mapScaleValue);
}

QString UnitHandler::getScaleTextFromMeters(int meter) const
{
    return m_unitAdapter->getDistanceString(meter / m_unitAdapter->getMetersPerShortUnit());
}

QString UnitHandler::getStringForDistance(int meters) const
{
    return getScaleTextFromMeters(meters);
}

QString UnitHandler::convertGeoCoordinateToString(const QGeoCoordinate &coord, double zoom) const
{
    return m_coordinateProjection->convertGeoCoordinateToString(coord, zoom);
}

QString UnitHandler::convertGeoCoordinateToString(const QGeoCoordinate &coord) const
{
    return convertGeoCoordinateToString(coord, -1);
}

QString UnitHandler::convertAltitudeToString(double altitude, double invalidLevel) const
{
    if (!(altitude > invalidLevel))
        return QString();
    return QStringLiteral("%1%2").arg(QString::number(altitude / m_unitAdapter->getMetersPerShortUnit(), 'f', 2),
                                      getShortDistanceString());
}

QString UnitHandler::convertAltitudeToString(double altitude) const
{
    return convertAltitudeToString(altitude, -1000);
}

QString UnitHandler::getFilesizeStringFromBytes(qlonglong size) const
{
    return getFileSizeString(size);
}

double UnitHandler::convertShortDistanceToMeters(double value) const
{
    return value * m_unitAdapter->getMetersPerShortUnit();
}

double UnitHandler::convertMetersToShortDistance(double value) const
{
    return value / m_unitAdapter->getMetersPerShortUnit();
}

double UnitHandler::convertLongDistanceToKilometers(double value) const
{
    return value / m_unitAdapter->getLongUnitsPerKilometer();
}

double UnitHandler::convertKilometersToLongDistance(double value) const
{
    return value * m_unitAdapter->getLongUnitsPerKilometer();
}

double UnitHandler::convertTemperatureToCelsius(double value) const
{
    switch (temperatureUnit()) {
    case Celsius:
        return value;
    case Fahrenheit:
        return (value - 32.0) * 5.0 / 9.0;
    case Kelvin:
        return value - 273.15;
    default:
        return 0.0;
    }
}

double UnitHandler::convertCelsiusToTemperature(double celsius) const
{
    switch (temperatureUnit()) {
    case Celsius:
        return celsius;
    case Fahrenheit:
        return celsius * 9.0 / 5.0 + 32.0;
    case Kelvin:
        return celsius + 273.15;
    default:
        return 0.0;
    }
}

const QVector<int> &UnitHandler::getScaleSteps() const
{
    return m_unitAdapter->getScaleSteps();
}

double UnitHandler::getMetersPerShortUnit() const
{
    return m_unitAdapter->getMetersPerShortUnit();
}

#include "moc_unithandler.cpp"
