#pragma once

#include "settings/units/abstractdistanceunitadapter.h"

/// Feet and miles; speeds in mph.
class ImperialDistanceUnitAdapter : public AbstractDistanceUnitAdapter
{
public:
    ImperialDistanceUnitAdapter();

    double getMetersPerShortUnit() const override;
    double getLongUnitsPerKilometer() const override;
    QString getDistanceString(double value) const override;
    QString getUnitName(UnitType type) const override;

private:
    double m_metersPerShortUnit = 0.3048;
};
