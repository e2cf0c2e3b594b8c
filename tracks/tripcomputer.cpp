#include "tracks/tripcomputer.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

#include "app/enumvalue.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/trackslogging.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"

namespace {

// The keys of the setting tripComputerSettings.
const QString SCALE_KEY = QStringLiteral("sc");
const QString ALIGN_KEY = QStringLiteral("al");
const QString FIELDS_KEY = QStringLiteral("tf");

// What a row shows before its figure first arrives.
const QString NO_VALUE = QStringLiteral("--");

// The options form's limits of the panel's size.
constexpr double SCALE_MINIMUM = 0.1;
constexpr double SCALE_MAXIMUM = 10.0;
constexpr double SCALE_STEP = 0.1;

QVariantList defaultFieldTypes()
{
    return {int(TripComputerKeyValueItem::FT_Duration), int(TripComputerKeyValueItem::FT_Distance),
            int(TripComputerKeyValueItem::FT_Speed), int(TripComputerKeyValueItem::FT_Altitude),
            int(TripComputerKeyValueItem::FT_Heading)};
}

template<typename T, typename Signal>
bool assign(TripComputer *computer, T &member, const T &value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(computer->*changed)(member);
    return true;
}

// Milliseconds from one time to a later one; 0 when the span is negative or either time is
// unknown (a track or point without time).
qint64 spanMs(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return std::max<qint64>(0, to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch());
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

QString integer(qlonglong value)
{
    return QString::number(value);
}

// Makes the row show the figure of that change signal as the format turns it into text; the
// row is the connection's context, so the connection ends with the row.
template<typename Arg, typename Format>
void follow(TripComputer *computer, void (TripComputer::*changed)(Arg), TripComputerKeyValueItem *item, Format format)
{
    QObject::connect(computer, changed, item,
                     [item, format](Arg value) { item->update_value(QVariant(format(value))); });
}

} // namespace

TripComputer::TripComputer(QObject *parent)
    : QObject(parent)
    , m_items(new KeyValueItemList(this))
    , m_settings(GlobalSettings::instance())
    , m_clock([]() { return QDateTime::currentDateTimeUtc(); })
{
    const QVariantMap stored = m_settings ? m_settings->tripComputerSettings() : QVariantMap();
    m_align = enumValue<Align>(stored.value(ALIGN_KEY, int(A_Top)).toInt(), A_Top);
    m_scaleFactor = stored.value(SCALE_KEY, 1.0).toDouble();
    loadItems();

    connect(this, &TripComputer::trackManagerChanged, this, &TripComputer::wireTrackManager);
    if (m_settings) {
        connect(m_settings, &GlobalSettings::lastEditTrackIdChanged, this, &TripComputer::onLastEditTrackIdChanged);
        connect(UnitHandler::instance(), &UnitHandler::unitSystemChanged, this, &TripComputer::showUnits);
        connect(m_settings, &GlobalSettings::temperatureUnitChanged, this, &TripComputer::showUnits);
    }
    m_timer.setInterval(TICK_INTERVAL);
    connect(&m_timer, &QTimer::timeout, this, &TripComputer::tick);
}

TripComputer::~TripComputer() = default;

void TripComputer::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// A track that went meanwhile stops the timer: without a track it stays stopped.
void TripComputer::tick()
{
    if (!m_track) {
        m_timer.stop();
        return;
    }
    if (!update_duration(spanMs(m_track->time(), m_clock())))
        emit durationChanged(m_duration);
}

SensorManager *TripComputer::sensorManager() const
{
    return m_sensorManager;
}

TrackManager *TripComputer::trackManager() const
{
    return m_trackManager;
}

bool TripComputer::set_sensorManager(SensorManager *sensorManager)
{
    if (m_sensorManager == sensorManager)
        return false;
    m_sensorManager = sensorManager;
    emit sensorManagerChanged(sensorManager);
    return true;
}

bool TripComputer::set_trackManager(TrackManager *trackManager)
{
    if (m_trackManager == trackManager)
        return false;
    m_trackManager = trackManager;
    emit trackManagerChanged(trackManager);
    return true;
}

// The previous manager keeps no connection, so no figure arrives twice. A null manager wires
// nothing; the attached track stays.
void TripComputer::wireTrackManager()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_managerConnections))
        disconnect(connection);
    m_managerConnections.clear();
    TrackManager *manager = m_trackManager;
    if (!manager)
        return;

    m_managerConnections << connect(this, &TripComputer::showFieldEdit, manager, &AbstractManager::showFieldEdit);
    attachRecordingTrack();
    m_managerConnections << connect(manager, &TrackManager::editingModeChanged, this, [this]() {
        if (m_track)
            updateValues();
    });
    if (SensorManager *sensors = manager->sensorManager()) {
        m_managerConnections
            << connect(sensors, &SensorManager::airPressureChanged, this, &TripComputer::update_airPressure)
            << connect(sensors, &SensorManager::lightIntensityChanged, this, &TripComputer::update_lightIntensity)
            << connect(sensors, &SensorManager::humidityChanged, this, &TripComputer::update_humidity)
            << connect(sensors, &SensorManager::temperatureChanged, this, &TripComputer::update_temperature)
            << connect(sensors, &SensorManager::heartRateChanged, this, &TripComputer::update_heartRate)
            << connect(sensors, &SensorManager::cadenceChanged, this, &TripComputer::update_cadence)
            << connect(sensors, &SensorManager::wattChanged, this, &TripComputer::update_watt)
            << connect(sensors, &SensorManager::heartBeatsChanged, this, &TripComputer::update_heartBeats)
            << connect(sensors, &SensorManager::caloriesChanged, this, &TripComputer::update_calories)
            << connect(sensors, &SensorManager::stepsChanged, this, &TripComputer::update_steps)
            << connect(sensors, &SensorManager::speedChanged, this, &TripComputer::update_speed)
            << connect(sensors, &SensorManager::altitudeChanged, this, &TripComputer::update_altitude)
            << connect(sensors, &SensorManager::headingChanged, this, &TripComputer::update_heading);
    }
    updateValues();
}

// Before a track manager is set there is no list to look the id up in: the change only
// detaches, and the manager attaches the track once it is set.
void TripComputer::onLastEditTrackIdChanged()
{
    if (m_track) {
        disconnect(m_track, nullptr, this, nullptr);
        m_track = nullptr;
    }
    attachRecordingTrack();
    if (!m_track && m_timer.isActive())
        m_timer.stop();
}

void TripComputer::attachRecordingTrack()
{
    if (!m_settings || !m_trackManager)
        return;
    const qlonglong trackId = m_settings->lastEditTrackId();
    if (trackId < 0)
        return;
    TrackList *tracks = m_trackManager->trackListSource();
    Track *track = tracks ? tracks->getTrackWithId(trackId) : nullptr;
    if (m_track)
        disconnect(m_track, nullptr, this, nullptr);
    m_track = track;
    if (!track)
        return;
    connect(track, &Track::distanceChanged, this, &TripComputer::update_distance);
    updateValues();
}

void TripComputer::updateValues()
{
    Track *track = m_track;
    if (!track) {
        qCDebug(lcTracks) << "Trip computer: track is nullptr";
        return;
    }

    if (!update_distance(double(track->distance())))
        emit distanceChanged(m_distance);

    if (m_trackManager && m_trackManager->editingMode() == TrackManager::EM_Recording) {
        m_timer.start();
    } else {
        m_timer.stop();
        const int count = track->getTrackPointCount();
        const TrackPoint *last = count > 0 ? track->getTrackPointAtIndex(count - 1) : nullptr;
        const QDateTime end = last ? last->time : m_clock();
        if (!update_duration(spanMs(track->time(), end)))
            emit durationChanged(m_duration);
    }

    emit airPressureChanged(m_airPressure);
    emit lightIntensityChanged(m_lightIntensity);
    emit humidityChanged(m_humidity);
    emit temperatureChanged(m_temperature);
    emit heartRateChanged(m_heartRate);
    emit cadenceChanged(m_cadence);
    emit wattChanged(m_watt);
    emit heartBeatsChanged(m_heartBeats);
    emit caloriesChanged(m_calories);
    emit stepsChanged(m_steps);
    emit speedChanged(m_speed);
    emit altitudeChanged(m_altitude);
    emit headingChanged(m_heading);
}

// A row that already shows its figure shows it converted into the new unit at once, under a
// label naming that unit; a row still waiting for its figure keeps "--".
void TripComputer::showUnits()
{
    using Item = TripComputerKeyValueItem;
    for (int i = 0; i < m_items->count(); ++i) {
        auto *item = qobject_cast<Item *>(m_items->at(i));
        if (!item)
            continue;
        item->updateLabel(item->fieldType());
        if (item->value().toString() == NO_VALUE)
            continue;
        switch (item->fieldType()) {
        case Item::FT_Distance:
            emit distanceChanged(m_distance);
            break;
        case Item::FT_Temperature:
            emit temperatureChanged(m_temperature);
            break;
        case Item::FT_Speed:
            emit speedChanged(m_speed);
            break;
        case Item::FT_Altitude:
            emit altitudeChanged(m_altitude);
            break;
        default:
            break;
        }
    }
}

void TripComputer::loadItems()
{
    m_items->clear();
    QVariantMap stored = m_settings ? m_settings->tripComputerSettings() : QVariantMap();
    QVariantList fieldTypes = stored.value(FIELDS_KEY).toList();
    if (fieldTypes.isEmpty()) {
        fieldTypes = defaultFieldTypes();
        stored.insert(FIELDS_KEY, fieldTypes);
        if (m_settings)
            m_settings->set_tripComputerSettings(stored);
    }
    for (const QVariant &fieldType : qAsConst(fieldTypes)) {
        auto *item =
            new TripComputerKeyValueItem(TripComputerKeyValueItem::FieldType(fieldType.toInt()), QString(), NO_VALUE);
        connectItem(item);
        m_items->append(item);
    }
}

// Distance, speed, altitude and temperature are converted when they change, in the units of
// that moment; a change of the units converts them at once (showUnits).
void TripComputer::connectItem(TripComputerKeyValueItem *item)
{
    using Item = TripComputerKeyValueItem;
    switch (item->fieldType()) {
    case Item::FT_Duration:
        follow(this, &TripComputer::durationChanged, item,
               [](qlonglong duration) { return getTimeString(duration, true, false); });
        break;
    case Item::FT_Distance:
        follow(this, &TripComputer::distanceChanged, item, [](double meters) {
            return oneDecimal(UnitHandler::instance()->convertKilometersToLongDistance(meters / 1000.0));
        });
        break;
    case Item::FT_AirPressure:
        follow(this, &TripComputer::airPressureChanged, item, oneDecimal);
        break;
    case Item::FT_LightIntensity:
        follow(this, &TripComputer::lightIntensityChanged, item, oneDecimal);
        break;
    case Item::FT_Humidity:
        follow(this, &TripComputer::humidityChanged, item, oneDecimal);
        break;
    case Item::FT_Temperature:
        follow(this, &TripComputer::temperatureChanged, item,
               [](float celsius) { return oneDecimal(UnitHandler::instance()->convertCelsiusToTemperature(celsius)); });
        break;
    case Item::FT_HeartRate:
        follow(this, &TripComputer::heartRateChanged, item, integer);
        break;
    case Item::FT_Cadence:
        follow(this, &TripComputer::cadenceChanged, item, integer);
        break;
    case Item::FT_Watt:
        follow(this, &TripComputer::wattChanged, item, oneDecimal);
        break;
    case Item::FT_HeartBeats:
        follow(this, &TripComputer::heartBeatsChanged, item, integer);
        break;
    case Item::FT_Calories:
        follow(this, &TripComputer::caloriesChanged, item, integer);
        break;
    case Item::FT_Steps:
        follow(this, &TripComputer::stepsChanged, item, integer);
        break;
    case Item::FT_Speed:
        follow(this, &TripComputer::speedChanged, item,
               [](float kmh) { return oneDecimal(UnitHandler::instance()->convertKilometersToLongDistance(kmh)); });
        break;
    case Item::FT_Altitude:
        follow(this, &TripComputer::altitudeChanged, item,
               [](float meters) { return oneDecimal(UnitHandler::instance()->convertMetersToShortDistance(meters)); });
        break;
    case Item::FT_Heading:
        follow(this, &TripComputer::headingChanged, item,
               [](double heading) { return QStringLiteral("%1°").arg(oneDecimal(heading)); });
        break;
    case Item::FT_LastItem:
        break;
    }
}

// The form: Size and Position take effect and are stored as they change; the kind fields
// edit a working list of rows that Close stores as "tf" and turns into the panel's rows.
// Both menu lists go once the form has finished.
void TripComputer::showOptions()
{
    Translator *texts = Translator::instance();
    auto *fields = new GenericFieldList(this);

    auto *size = new DoubleInputField(texts->strSize(), m_scaleFactor);
    size->update_minimum(SCALE_MINIMUM);
    size->update_maximum(SCALE_MAXIMUM);
    size->update_stepSize(SCALE_STEP);
    connect(size, &DoubleInputField::valueChanged, this, [this](double value) {
        update_scaleFactor(value);
        writeSetting(SCALE_KEY, m_scaleFactor);
    });
    fields->append(size);

    auto *position = new ComboBoxField(texts->strPosition());
    KeyValueItemList *positions = position->rows();
    positions->append(new KeyValueItem(texts->strTop(), int(A_Top)));
    positions->append(new KeyValueItem(texts->strCenter(), int(A_Center)));
    positions->append(new KeyValueItem(texts->strBottom(), int(A_Bottom)));
    position->set_currentIndex(positions->indexOfValue(int(m_align)));
    connect(position, &ComboBoxField::currentIndexChanged, this, [this, positions](int index) {
        const KeyValueItem *row = positions->at(index);
        if (!row)
            return;
        update_align(enumValue<Align>(row->value().toInt(), A_Top));
        writeSetting(ALIGN_KEY, int(m_align));
    });
    fields->append(position);

    auto *workingItems = new KeyValueItemList(fields);
    auto *kinds = new KeyValueItemList(fields);
    for (int kind = TripComputerKeyValueItem::FT_Duration; kind < TripComputerKeyValueItem::FT_LastItem; ++kind)
        kinds->append(new KeyValueItem(TripComputerKeyValueItem::labelForType(kind), kind));
    auto *sortedKinds = new SortedKeyValueItemList(fields);
    sortedKinds->setSourceModel(kinds);

    const QVariantList fieldTypes =
        m_settings ? m_settings->tripComputerSettings().value(FIELDS_KEY).toList() : QVariantList();
    for (const QVariant &fieldType : fieldTypes) {
        fields->append(createFieldEntry(fields, workingItems, sortedKinds,
                                        TripComputerKeyValueItem::FieldType(fieldType.toInt())));
    }

    connect(fields, &GenericFieldList::save, this, [this, fields, workingItems]() {
        saveOptions(workingItems);
        emit fields->editingFinished();
        fields->deleteLater();
        if (m_settings)
            m_settings->saveSettings();
    });
    connect(fields, &GenericFieldList::cancel, this, [fields]() {
        emit fields->editingFinished();
        fields->deleteLater();
    });

    auto *topMenus = new MenuInfoItemList(this);
    MenuInfoItem *add =
        topMenus->createItem(texts->strAdd(), FontAwesomeSymbols::instance()->fa_plus(), true, MenuInfoItem::MT_Icon);
    connect(add, &MenuInfoItem::triggered, fields, [this, fields, workingItems, sortedKinds]() {
        fields->append(createFieldEntry(fields, workingItems, sortedKinds, TripComputerKeyValueItem::FT_Distance));
    });
    auto *bottomMenus = new MenuInfoItemList(this);
    MenuInfoItem *close = bottomMenus->createItem(texts->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, fields, [fields, bottomMenus]() {
        emit fields->save();
        bottomMenus->deleteLater();
    });
    connect(fields, &GenericFieldList::editingFinished, topMenus, &QObject::deleteLater);
    connect(fields, &GenericFieldList::editingFinished, bottomMenus, &QObject::deleteLater);

    emit showFieldEdit(texts->strOptions(), fields, bottomMenus, topMenus, false);
}

ComboboxButtonField *TripComputer::createFieldEntry(GenericFieldList *fields, KeyValueItemList *workingItems,
                                                    SortedKeyValueItemList *sortedKinds,
                                                    TripComputerKeyValueItem::FieldType fieldType)
{
    auto *item = new TripComputerKeyValueItem(fieldType, QString(), QString());
    workingItems->append(item);

    auto *field = new ComboboxButtonField(QString(), QStringLiteral("-"));
    field->update_ptrModel(sortedKinds);
    int selected = -1;
    for (int row = 0; row < sortedKinds->rowCount(); ++row) {
        const KeyValueItem *kind = sortedKinds->get(row);
        if (kind && kind->value().toInt() == int(fieldType)) {
            selected = row;
            break;
        }
    }
    field->set_currentIndex(selected);
    field->update_textRole(QStringLiteral("label"));

    // The view may press the button again before the removed field is gone.
    const QPointer<ComboboxButtonField> fieldGuard(field);
    const QPointer<TripComputerKeyValueItem> itemGuard(item);
    connect(field, &ComboboxButtonField::buttonClicked, fields, [fields, workingItems, fieldGuard, itemGuard]() {
        if (fieldGuard && fields->indexOf(fieldGuard.data()) >= 0)
            fields->remove(fieldGuard.data());
        if (itemGuard && workingItems->indexOf(itemGuard.data()) >= 0)
            workingItems->remove(itemGuard.data());
    });
    connect(field, &ComboBoxField::currentIndexChanged, item, [item, sortedKinds](int index) {
        const KeyValueItem *kind = sortedKinds->get(index);
        if (kind)
            item->update_fieldType(TripComputerKeyValueItem::FieldType(kind->value().toInt()));
    });
    return field;
}

void TripComputer::saveOptions(KeyValueItemList *workingItems)
{
    QVariantList fieldTypes;
    for (int row = 0; row < workingItems->count(); ++row) {
        if (const auto *item = qobject_cast<const TripComputerKeyValueItem *>(workingItems->at(row)))
            fieldTypes.append(int(item->fieldType()));
    }
    writeSetting(FIELDS_KEY, fieldTypes);
    loadItems();
    updateValues();
}

void TripComputer::writeSetting(const QString &key, const QVariant &value)
{
    if (!m_settings)
        return;
    QVariantMap stored = m_settings->tripComputerSettings();
    stored.insert(key, value);
    m_settings->set_tripComputerSettings(stored);
}

bool TripComputer::update_items(KeyValueItemList *items)
{
    return assign(this, m_items, items, &TripComputer::itemsChanged);
}

bool TripComputer::update_scaleFactor(double scaleFactor)
{
    return assign(this, m_scaleFactor, scaleFactor, &TripComputer::scaleFactorChanged);
}

bool TripComputer::update_align(TripComputer::Align align)
{
    return assign(this, m_align, align, &TripComputer::alignChanged);
}

bool TripComputer::update_duration(qlonglong duration)
{
    return assign(this, m_duration, duration, &TripComputer::durationChanged);
}

bool TripComputer::update_distance(double distance)
{
    return assign(this, m_distance, distance, &TripComputer::distanceChanged);
}

bool TripComputer::update_airPressure(float airPressure)
{
    return assign(this, m_airPressure, airPressure, &TripComputer::airPressureChanged);
}

bool TripComputer::update_lightIntensity(float lightIntensity)
{
    return assign(this, m_lightIntensity, lightIntensity, &TripComputer::lightIntensityChanged);
}

bool TripComputer::update_humidity(float humidity)
{
    return assign(this, m_humidity, humidity, &TripComputer::humidityChanged);
}

bool TripComputer::update_temperature(float temperature)
{
    return assign(this, m_temperature, temperature, &TripComputer::temperatureChanged);
}

bool TripComputer::update_heartRate(short heartRate)
{
    return assign(this, m_heartRate, heartRate, &TripComputer::heartRateChanged);
}

bool TripComputer::update_cadence(short cadence)
{
    return assign(this, m_cadence, cadence, &TripComputer::cadenceChanged);
}

bool TripComputer::update_watt(float watt)
{
    return assign(this, m_watt, watt, &TripComputer::wattChanged);
}

bool TripComputer::update_heartBeats(short heartBeats)
{
    return assign(this, m_heartBeats, heartBeats, &TripComputer::heartBeatsChanged);
}

bool TripComputer::update_calories(int calories)
{
    return assign(this, m_calories, calories, &TripComputer::caloriesChanged);
}

bool TripComputer::update_steps(int steps)
{
    return assign(this, m_steps, steps, &TripComputer::stepsChanged);
}

bool TripComputer::update_speed(float speed)
{
    return assign(this, m_speed, speed, &TripComputer::speedChanged);
}

bool TripComputer::update_altitude(float altitude)
{
    return assign(this, m_altitude, altitude, &TripComputer::altitudeChanged);
}

bool TripComputer::update_heading(double heading)
{
    return assign(this, m_heading, heading, &TripComputer::headingChanged);
}

#include "moc_tripcomputer.cpp"
