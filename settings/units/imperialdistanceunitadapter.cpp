#include "settings/units/imperialdistanceunitadapter.h"

#include <algorithm>

#include "ui/translator.h"

ImperialDistanceUnitAdapter::ImperialDistanceUnitAdapter()
{
    m_shortUnitsPerLongUnit = 5280;
    m_metersPerShortUnit = 0.3048;
    m_scaleSteps = {26400000, 10560000, 5280000, 2640000, 1056000, 528000, 264000, 105600, 52800, 26400, 10560, 5280,
                    2000,     1000,     500,     200,     100,     50,     20,     10,     5,     2,     1};
    std::sort(m_scaleSteps.begin(), m_scaleSteps.end());
}

double ImperialDistanceUnitAdapter::getMetersPerShortUnit() const
{
    return m_metersPerShortUnit;
}

double ImperialDistanceUnitAdapter::getLongUnitsPerKilometer() const
{
    return 0.6213727366498067;
}

QString ImperialDistanceUnitAdapter::getDistanceString(double value) const
{
    if (value < m_shortUnitsPerLongUnit)
        return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 2), getUnitName(UT_ShortUnit));
    return QStringLiteral("%1 %2").arg(QString::number(value / m_shortUnitsPerLongUnit, 'f', 2),
                                       getUnitName(UT_LongUnit));
}

QString ImperialDistanceUnitAdapter::getUnitName(UnitType type) const
{
    switch (type) {
    case UT_ShortUnit:
        return QStringLiteral("ft");
    case UT_LongUnit:
        return QStringLiteral("mi");
    case UT_ShortUnitName:
        return m_translator ? m_translator->strUnitFeet() : QString();
    case UT_LongUnitName:
        return m_translator ? m_translator->strUnitMiles() : QString();
    case UT_SpeedUnit:
        return QStringLiteral("mph");
    }
    return QString();
}
