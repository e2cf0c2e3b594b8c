#pragma once

#include <QObject>
#include <QString>

#include "ui/keyvalueitem.h"

/// One row of the trip computer's panel: a KeyValueItem whose kind (`fieldType`) names the
/// figure it shows. Its label names the figure and its unit and is built whenever the kind is
/// set, in the language and units of that moment; later changes of either do not reach it.
/// Its value is always a text, set by the trip computer. A kind outside FT_Duration to
/// FT_Heading is kept as it is (it may come from a newer settings store) and leaves the label
/// alone.
class TripComputerKeyValueItem : public KeyValueItem
{
    Q_OBJECT
    Q_PROPERTY(TripComputerKeyValueItem::FieldType fieldType READ fieldType NOTIFY fieldTypeChanged)

public:
    /// The figures of the panel, stored by number in the setting tripComputerSettings.
    /// FT_LastItem is their count and never the kind of a row.
    enum FieldType : int {
        FT_Duration = 0,
        FT_Distance = 1,
        FT_AirPressure = 2,
        FT_LightIntensity = 3,
        FT_Humidity = 4,
        FT_Temperature = 5,
        FT_HeartRate = 6,
        FT_Cadence = 7,
        FT_Watt = 8,
        FT_HeartBeats = 9,
        FT_Calories = 10,
        FT_Steps = 11,
        FT_Speed = 12,
        FT_Altitude = 13,
        FT_Heading = 14,
        FT_LastItem = 15
    };
    Q_ENUM(FieldType)

    /// The given label stands until the kind's own label replaces it, at once for a known kind.
    TripComputerKeyValueItem(FieldType fieldType, const QString &label, const QString &value,
                             QObject *parent = nullptr);
    ~TripComputerKeyValueItem() override;

    TripComputerKeyValueItem::FieldType fieldType() const { return m_fieldType; }

    /// Whether the number names a figure (FT_Duration to FT_Heading).
    static bool isKnownType(int fieldType);
    /// The label of a figure with its unit, in the current language and units, such as
    /// "Distance (km)"; empty for a number that names no figure.
    static QString labelForType(int fieldType);

public slots:
    bool update_fieldType(TripComputerKeyValueItem::FieldType fieldType);
    /// Sets the label of the kind; a kind that names no figure changes nothing.
    void updateLabel(TripComputerKeyValueItem::FieldType fieldType);

signals:
    void fieldTypeChanged(TripComputerKeyValueItem::FieldType fieldType);

private:
    FieldType m_fieldType;
};
