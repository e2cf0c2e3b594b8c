#pragma once

#include "settings/units/abstractdistanceunitadapter.h"

/// Metres and nautical miles; speeds in knots.
class NauticDistanceUnitAdapter : public AbstractDistanceUnitAdapter
{
public:
    NauticDistanceUnitAdapter();

    double getMetersPerShortUnit() const override;
    double getLongUnitsPerKilometer() const override;
    QString getDistanceString(double value) const override;
    QString getUnitName(UnitType type) const override;
};
