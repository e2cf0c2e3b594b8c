#include "settings/units/nauticdistanceunitadapter.h"

#include <algorithm>

#include "ui/translator.h"

NauticDistanceUnitAdapter::NauticDistanceUnitAdapter()
{
    m_shortUnitsPerLongUnit = 1852;
    m_scaleSteps = {9260000, 3704000, 1852000, 926000, 370400, 185200, 92600, 37040, 18520, 9260, 3704,
                    1852,    926,     500,     200,    100,    50,     20,    10,    5,     2,    1};
    std::sort(m_scaleSteps.begin(), m_scaleSteps.end());
}

double NauticDistanceUnitAdapter::getMetersPerShortUnit() const
{
    return 1.0;
}

double NauticDistanceUnitAdapter::getLongUnitsPerKilometer() const
{
    return 1000.0 / m_shortUnitsPerLongUnit;
}

QString NauticDistanceUnitAdapter::getDistanceString(double value) const
{
    const int halfLongUnit = m_shortUnitsPerLongUnit / 2;
    if (value < halfLongUnit)
        return QStringLiteral("%1 %2").arg(QString::number(value, 'g'), getUnitName(UT_ShortUnit));
    if (value == halfLongUnit)
        return QStringLiteral("0.5 %1").arg(getUnitName(UT_LongUnit));
    return QStringLiteral("%1 %2").arg(QString::number(value / m_shortUnitsPerLongUnit, 'f', 2),
                                       getUnitName(UT_LongUnit));
}

QString NauticDistanceUnitAdapter::getUnitName(UnitType type) const
{
    switch (type) {
    case UT_ShortUnit:
        return QStringLiteral("m");
    case UT_LongUnit:
        return QStringLiteral("nmi");
    case UT_ShortUnitName:
        return m_translator ? m_translator->strUnitMeters() : QString();
    case UT_LongUnitName:
        return m_translator ? m_translator->strUnitNauticMiles() : QString();
    case UT_SpeedUnit:
        return QStringLiteral("Knots");
    }
    return QString();
}
