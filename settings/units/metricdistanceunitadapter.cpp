#include "settings/units/metricdistanceunitadapter.h"

#include <algorithm>

#include "ui/translator.h"

MetricDistanceUnitAdapter::MetricDistanceUnitAdapter()
{
    m_shortUnitsPerLongUnit = 1000;
    m_scaleSteps = {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000, 10000, 5000,
                    2000,     1000,    500,     200,     100,    50,     20,     10,    5,     2,     1};
    std::sort(m_scaleSteps.begin(), m_scaleSteps.end());
}

double MetricDistanceUnitAdapter::getMetersPerShortUnit() const
{
    return 1.0;
}

double MetricDistanceUnitAdapter::getLongUnitsPerKilometer() const
{
    return 1.0;
}

QString MetricDistanceUnitAdapter::getDistanceString(double value) const
{
    if (value < m_shortUnitsPerLongUnit)
        return QStringLiteral("%1 %2").arg(QString::number(value, 'g'), getUnitName(UT_ShortUnit));
    return QStringLiteral("%1 %2").arg(QString::number(value / m_shortUnitsPerLongUnit, 'f', 2),
                                       getUnitName(UT_LongUnit));
}

QString MetricDistanceUnitAdapter::getUnitName(UnitType type) const
{
    switch (type) {
    case UT_ShortUnit:
        return QStringLiteral("m");
    case UT_LongUnit:
        return QStringLiteral("km");
    case UT_ShortUnitName:
        return m_translator ? m_translator->strUnitMeters() : QString();
    case UT_LongUnitName:
        return m_translator ? m_translator->strUnitKilometers() : QString();
    case UT_SpeedUnit:
        return QStringLiteral("km/h");
    }
    return QString();
}
