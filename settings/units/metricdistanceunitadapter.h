#pragma once

#include "settings/units/abstractdistanceunitadapter.h"

/// Metres and kilometres; speeds in km/h.
class MetricDistanceUnitAdapter : public AbstractDistanceUnitAdapter
{
public:
    MetricDistanceUnitAdapter();

    double getMetersPerShortUnit() const override;
    double getLongUnitsPerKilometer() const override;
    QString getDistanceString(double value) const override;
    QString getUnitName(UnitType type) const override;
};
