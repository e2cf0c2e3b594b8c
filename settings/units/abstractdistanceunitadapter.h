#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class Translator;

/// The rules of one unit system for lengths and speeds: unit factors, unit names,
/// distance texts and scale-bar steps. Immutable once constructed; the unit handler
/// owns exactly one, the one of the current unit system.
class AbstractDistanceUnitAdapter
{
    Q_GADGET

public:
    enum UnitType {
        UT_ShortUnit = 0,
        UT_LongUnit = 1,
        UT_ShortUnitName = 2,
        UT_LongUnitName = 3,
        UT_SpeedUnit = 4
    };
    Q_ENUM(UnitType)

    AbstractDistanceUnitAdapter();
    virtual ~AbstractDistanceUnitAdapter();

    virtual double getMetersPerShortUnit() const = 0;
    virtual double getLongUnitsPerKilometer() const = 0;
    /// The lengths, in short units and ascending, that a scale bar may show.
    virtual const QVector<int> &getScaleSteps() const;
    /// The display text of a length of `value` short units, e.g. "500 m" or "1.50 km".
    virtual QString getDistanceString(double value) const = 0;
    /// Abbreviations are fixed; the full names follow the current interface language.
    virtual QString getUnitName(UnitType type) const = 0;

protected:
    QPointer<Translator> m_translator;
    QVector<int> m_scaleSteps;
    int m_shortUnitsPerLongUnit = 1;
};
