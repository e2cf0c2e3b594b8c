#include "tracks/tripcomputerkeyvalueitem.h"

#include <QVariant>

#include "settings/units/unithandler.h"
#include "ui/translator.h"

TripComputerKeyValueItem::TripComputerKeyValueItem(FieldType fieldType, const QString &label, const QString &value,
                                                   QObject *parent)
    : KeyValueItem(label, QVariant(value), parent)
    , m_fieldType(fieldType)
{
    connect(this, &TripComputerKeyValueItem::fieldTypeChanged, this, &TripComputerKeyValueItem::updateLabel);
    emit fieldTypeChanged(m_fieldType);
}

TripComputerKeyValueItem::~TripComputerKeyValueItem() = default;

bool TripComputerKeyValueItem::isKnownType(int fieldType)
{
    return fieldType >= FT_Duration && fieldType < FT_LastItem;
}

QString TripComputerKeyValueItem::labelForType(int fieldType)
{
    Translator *texts = Translator::instance();
    UnitHandler *units = UnitHandler::instance();
    const QString withUnit = QStringLiteral("%1 (%2)");
    switch (fieldType) {
    case FT_Duration:
        return withUnit.arg(texts->strDuration(), QStringLiteral("HH:MM:SS"));
    case FT_Distance:
        return withUnit.arg(texts->strDistance(), units->getLongDistanceString());
    case FT_AirPressure:
        return withUnit.arg(texts->strAirPressure(), texts->strMillibar());
    case FT_LightIntensity:
        return withUnit.arg(texts->strLightIntensity(), texts->strLux());
    case FT_Humidity:
        return QStringLiteral("%1 (%)").arg(texts->strHumidity());
    case FT_Temperature:
        return withUnit.arg(texts->strTemperature(), units->getTemperatureString());
    case FT_HeartRate:
        return withUnit.arg(texts->strHeartRate(), QStringLiteral("BPM"));
    case FT_Cadence:
        return withUnit.arg(texts->strCadence(), QStringLiteral("RPM"));
    case FT_Watt:
        return withUnit.arg(texts->strPower(), texts->strWatt());
    case FT_HeartBeats:
        return texts->strHeartBeats();
    case FT_Calories:
        return withUnit.arg(texts->strCalories(), QStringLiteral("kCal"));
    case FT_Steps:
        return texts->strSteps();
    case FT_Speed:
        return withUnit.arg(texts->strSpeed(), units->getSpeedString());
    case FT_Altitude:
        return withUnit.arg(texts->strAltitude(), units->getShortDistanceString());
    case FT_Heading:
        return withUnit.arg(texts->strCourse(), QStringLiteral("°"));
    default:
        return QString();
    }
}

bool TripComputerKeyValueItem::update_fieldType(TripComputerKeyValueItem::FieldType fieldType)
{
    if (m_fieldType == fieldType)
        return false;
    m_fieldType = fieldType;
    emit fieldTypeChanged(m_fieldType);
    return true;
}

void TripComputerKeyValueItem::updateLabel(TripComputerKeyValueItem::FieldType fieldType)
{
    if (!isKnownType(fieldType))
        return;
    update_label(labelForType(fieldType));
}

#include "moc_tripcomputerkeyvalueitem.cpp"
