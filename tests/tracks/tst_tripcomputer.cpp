// The trip computer: its rows from the stored kinds (defaults, unknown kinds, values that are
// not numbers), the figures as text per unit system, the elapsed time while recording (ticks
// from an injected clock) and after it, the track of lastEditTrackId coming and going, the
// wiring of one track manager at a time, and the options form: its fields, size and position
// applied at once, adding, removing and choosing kinds, and Close storing and rebuilding the
// rows.

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/tripcomputer.h"
#include "tracks/tripcomputerkeyvalueitem.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"

namespace {

using Item = TripComputerKeyValueItem;

const QDateTime T0(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
constexpr qlonglong TRACK_ID = 7;

QStringList dashes(int count)
{
    QStringList found;
    for (int i = 0; i < count; ++i)
        found << QStringLiteral("--");
    return found;
}

QVariantList defaultKinds()
{
    return {0, 1, 12, 13, 14};
}

// What the options form's showFieldEdit carried.
struct Form {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottomMenus;
    QPointer<MenuInfoItemList> topMenus;
    bool cancelable = true;
};

} // namespace

class TestTripComputer : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<TrackManager> m_manager;
    QDateTime m_now;

    // A track of the manager's list with points at the given times.
    Track *addTrack(qlonglong id, const QDateTime &time, const QList<QDateTime> &pointTimes = {})
    {
        auto *track = new Track(time, QStringLiteral("Ride"), QString(), 0, 0, -1);
        track->set_dbRowId(id);
        if (!pointTimes.isEmpty()) {
            auto *segment = new TrackSegment();
            for (int i = 0; i < pointTimes.size(); ++i)
                segment->points().append(new TrackPoint(QGeoCoordinate(47.0 + i * 0.001, 8.0), pointTimes.at(i)));
            track->trackSegments()->append(segment);
        }
        m_manager->trackListSource()->append(track);
        return track;
    }

    // A trip computer on the injected clock, its track manager set.
    std::unique_ptr<TripComputer> wired()
    {
        auto computer = unwired();
        computer->set_trackManager(m_manager.get());
        return computer;
    }

    std::unique_ptr<TripComputer> unwired()
    {
        auto computer = std::make_unique<TripComputer>();
        computer->setClock([this]() { return m_now; });
        return computer;
    }

    static QStringList labels(const TripComputer &computer)
    {
        QStringList found;
        for (int row = 0; row < computer.items()->count(); ++row)
            found << computer.items()->at(row)->label();
        return found;
    }

    static QStringList values(const TripComputer &computer)
    {
        QStringList found;
        for (int row = 0; row < computer.items()->count(); ++row)
            found << computer.items()->at(row)->value().toString();
        return found;
    }

    QVariantList storedKinds() const { return m_settings->tripComputerSettings().value("tf").toList(); }

    void setKinds(const QVariantList &kinds) { m_settings->set_tripComputerSettings({{"tf", kinds}}); }

    // One figure as the sensor manager or the track announces it.
    void feed(int kind, double value, Track *track)
    {
        SensorManager *sensors = m_manager->sensorManager();
        switch (kind) {
        case Item::FT_Distance:
            track->set_distance(float(value));
            break;
        case Item::FT_AirPressure:
            emit sensors->airPressureChanged(float(value));
            break;
        case Item::FT_LightIntensity:
            emit sensors->lightIntensityChanged(float(value));
            break;
        case Item::FT_Humidity:
            emit sensors->humidityChanged(float(value));
            break;
        case Item::FT_Temperature:
            emit sensors->temperatureChanged(float(value));
            break;
        case Item::FT_HeartRate:
            emit sensors->heartRateChanged(short(value));
            break;
        case Item::FT_Cadence:
            emit sensors->cadenceChanged(short(value));
            break;
        case Item::FT_Watt:
            emit sensors->wattChanged(float(value));
            break;
        case Item::FT_HeartBeats:
            emit sensors->heartBeatsChanged(short(value));
            break;
        case Item::FT_Calories:
            emit sensors->caloriesChanged(int(value));
            break;
        case Item::FT_Steps:
            emit sensors->stepsChanged(int(value));
            break;
        case Item::FT_Speed:
            emit sensors->speedChanged(float(value));
            break;
        case Item::FT_Altitude:
            emit sensors->altitudeChanged(float(value));
            break;
        case Item::FT_Heading:
            emit sensors->headingChanged(value);
            break;
        default:
            QFAIL("no figure to feed");
        }
    }

    static Form openOptions(TripComputer &computer)
    {
        Form form;
        QMetaObject::Connection connection =
            QObject::connect(&computer, &TripComputer::showFieldEdit,
                             [&form](const QString &title, GenericFieldList *fields, MenuInfoItemList *bottomMenus,
                                     MenuInfoItemList *topMenus, bool cancelable) {
                                 form = {title, fields, bottomMenus, topMenus, cancelable};
                             });
        computer.showOptions();
        QObject::disconnect(connection);
        return form;
    }

    static ComboboxButtonField *kindField(const Form &form, int index)
    {
        return qobject_cast<ComboboxButtonField *>(form.fields->at(2 + index));
    }

    static int shownKind(const ComboboxButtonField *field)
    {
        auto *kinds = qobject_cast<SortedKeyValueItemList *>(field->ptrModel());
        const KeyValueItem *row = kinds ? kinds->get(field->currentIndex()) : nullptr;
        return row ? row->value().toInt() : -1;
    }

    static void selectKind(ComboboxButtonField *field, int kind)
    {
        auto *kinds = qobject_cast<SortedKeyValueItemList *>(field->ptrModel());
        for (int row = 0; row < kinds->rowCount(); ++row) {
            if (kinds->get(row)->value().toInt() == kind) {
                field->set_currentIndex(row);
                return;
            }
        }
        QFAIL("kind not listed");
    }

    static void close(const Form &form)
    {
        form.bottomMenus->at(0)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<TripComputer::Align>();
        m_settings = GlobalSettings::instance();
    }

    void init()
    {
        m_settings->set_tripComputerSettings(QVariantMap());
        m_settings->update_lastEditTrackId(-1);
        m_settings->set_distanceMetric(UnitHandler::Metric);
        m_settings->set_temperatureUnit(UnitHandler::Celsius);
        m_manager = std::make_unique<TrackManager>(nullptr);
        m_now = T0;
    }

    void cleanup()
    {
        m_manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Without "tf" the panel shows duration, distance, speed, altitude and course with "--",
    // and the default kinds are written back; without "al" and "sc" it sits at the top at
    // size 1.
    void freshStart()
    {
        auto computer = unwired();
        QCOMPARE(labels(*computer),
                 QStringList({"Duration (HH:MM:SS)", "Distance (km)", "Speed (km/h)", "Altitude (m)", "Course (°)"}));
        QCOMPARE(values(*computer), dashes(5));
        QCOMPARE(storedKinds(), defaultKinds());
        QCOMPARE(computer->align(), TripComputer::A_Top);
        QCOMPARE(computer->scaleFactor(), 1.0);
        QVERIFY(!computer->trackManager());
    }

    void storedSettings_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QVariantList>("kinds");

        const QVariantList one{Item::FT_Steps};
        QTest::newRow("bottom, larger") << QVariantMap{{"al", 1}, {"sc", 2.5}, {"tf", one}} << 1 << 2.5 << one;
        QTest::newRow("centre") << QVariantMap{{"al", 2}, {"tf", one}} << 2 << 1.0 << one;
        QTest::newRow("al not a number") << QVariantMap{{"al", "left"}, {"tf", one}} << 0 << 1.0 << one;
        QTest::newRow("al no place") << QVariantMap{{"al", 7}, {"tf", one}} << 0 << 1.0 << one;
        QTest::newRow("sc not a number") << QVariantMap{{"sc", "big"}, {"tf", one}} << 0 << 0.0 << one;
        QTest::newRow("tf empty") << QVariantMap{{"sc", 3.0}, {"tf", QVariantList()}} << 0 << 3.0 << defaultKinds();
        QTest::newRow("tf entry not a number")
            << QVariantMap{{"tf", QVariantList{"x", 12}}} << 0 << 1.0 << QVariantList{"x", 12};
    }
    void storedSettings()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, align);
        QFETCH(double, scale);
        QFETCH(QVariantList, kinds);
        m_settings->set_tripComputerSettings(stored);
        auto computer = unwired();
        QCOMPARE(int(computer->align()), align);
        QCOMPARE(computer->scaleFactor(), scale);
        QCOMPARE(storedKinds(), kinds);
        QCOMPARE(computer->items()->count(), kinds.size());
        for (int row = 0; row < kinds.size(); ++row) {
            auto *item = qobject_cast<Item *>(computer->items()->at(row));
            QVERIFY(item);
            QCOMPARE(int(item->fieldType()), kinds.at(row).toInt());
        }
    }

    // Each figure in the units of the moment, with its label; the figures arrive from the
    // sensor manager and the attached track.
    void figures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("temperatureUnit");
        QTest::addColumn<double>("input");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");

        const int m = UnitHandler::Metric;
        const int i = UnitHandler::Imperial;
        const int c = UnitHandler::Celsius;
        QTest::newRow("distance metric") << 1 << m << c << 12345.0 << "Distance (km)"
                                         << "12.3";
        QTest::newRow("distance imperial") << 1 << i << c << 12345.0 << "Distance (mi)"
                                           << "7.7";
        QTest::newRow("speed metric") << 12 << m << c << 12.34 << "Speed (km/h)"
                                      << "12.3";
        QTest::newRow("speed imperial") << 12 << i << c << 100.0 << "Speed (mph)"
                                        << "62.1";
        QTest::newRow("altitude metric") << 13 << m << c << 1234.56 << "Altitude (m)"
                                         << "1234.6";
        QTest::newRow("altitude imperial") << 13 << i << c << 1000.0 << "Altitude (ft)"
                                           << "3280.8";
        QTest::newRow("temperature celsius") << 5 << m << c << 20.0 << "Temperature (°C)"
                                             << "20.0";
        QTest::newRow("temperature fahrenheit") << 5 << m << int(UnitHandler::Fahrenheit) << 20.0 << "Temperature (°F)"
                                                << "68.0";
        QTest::newRow("course") << 14 << m << c << 87.26 << "Course (°)"
                                << "87.3°";
        QTest::newRow("heart rate 0") << 6 << m << c << 0.0 << "Heart rate (BPM)"
                                      << "0";
        QTest::newRow("heart rate") << 6 << m << c << 142.0 << "Heart rate (BPM)"
                                    << "142";
        QTest::newRow("humidity") << 4 << m << c << 55.26 << "Humidity (%)"
                                  << "55.3";
        QTest::newRow("heart beats") << 9 << m << c << 1234.0 << "Heart beats"
                                     << "1234";
        QTest::newRow("steps") << 11 << m << c << 5000.0 << "Steps"
                               << "5000";
        QTest::newRow("air pressure") << 2 << m << c << 1013.27 << "Air pressure (mBar)"
                                      << "1013.3";
        QTest::newRow("light intensity") << 3 << m << c << 300.0 << "Light intensity (Lux)"
                                         << "300.0";
        QTest::newRow("cadence") << 7 << m << c << 90.0 << "Cadence (RPM)"
                                 << "90";
        QTest::newRow("power") << 8 << m << c << 250.5 << "Power (Watt)"
                               << "250.5";
        QTest::newRow("calories negative") << 10 << m << c << -12.0 << "Calories (kCal)"
                                           << "-12";
    }
    void figures()
    {
        QFETCH(int, kind);
        QFETCH(int, metric);
        QFETCH(int, temperatureUnit);
        QFETCH(double, input);
        QFETCH(QString, label);
        QFETCH(QString, value);
        m_settings->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        m_settings->set_temperatureUnit(UnitHandler::Temperature(temperatureUnit));
        setKinds({kind});
        Track *track = addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = wired();
        QCOMPARE(labels(*computer), QStringList{label});
        feed(kind, input, track);
        QCOMPARE(values(*computer), QStringList{value});
    }

    // The thirteen sensor figures reach the trip computer's properties, also without a track.
    void sensorFigures()
    {
        auto computer = wired();
        SensorManager *sensors = m_manager->sensorManager();
        emit sensors->airPressureChanged(1.5f);
        emit sensors->lightIntensityChanged(2.5f);
        emit sensors->humidityChanged(3.5f);
        emit sensors->temperatureChanged(4.5f);
        emit sensors->heartRateChanged(5);
        emit sensors->cadenceChanged(6);
        emit sensors->wattChanged(7.5f);
        emit sensors->heartBeatsChanged(8);
        emit sensors->caloriesChanged(9);
        emit sensors->stepsChanged(10);
        emit sensors->speedChanged(11.5f);
        emit sensors->altitudeChanged(12.5f);
        emit sensors->headingChanged(13.5);
        QCOMPARE(computer->airPressure(), 1.5f);
        QCOMPARE(computer->lightIntensity(), 2.5f);
        QCOMPARE(computer->humidity(), 3.5f);
        QCOMPARE(computer->temperature(), 4.5f);
        QCOMPARE(computer->heartRate(), short(5));
        QCOMPARE(computer->cadence(), short(6));
        QCOMPARE(computer->watt(), 7.5f);
        QCOMPARE(computer->heartBeats(), short(8));
        QCOMPARE(computer->calories(), 9);
        QCOMPARE(computer->steps(), 10);
        QCOMPARE(computer->speed(), 11.5f);
        QCOMPARE(computer->altitude(), 12.5f);
        QCOMPARE(computer->heading(), 13.5);
        QCOMPARE(values(*computer), QStringList({"--", "--", "11.5", "12.5", "13.5°"}));
        QVERIFY(!computer->isTicking());
    }

    // While recording, each tick shows the span from the track's time to now.
    void durationWhileRecording_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one second") << qint64(1000) << "00:00:01";
        QTest::newRow("90 minutes") << qint64(90 * 60 * 1000) << "01:30:00";
        QTest::newRow("25 hours") << qint64(25LL * 3600 * 1000) << "25:00:00";
        QTest::newRow("clock set back") << qint64(-5000) << "00:00:00";
    }
    void durationWhileRecording()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, shown);
        addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        m_now = T0.addMSecs(500);
        auto computer = wired();
        Item *row = qobject_cast<Item *>(computer->items()->at(0));
        QCOMPARE(row->value().toString(), QStringLiteral("00:00:00"));

        QSignalSpy changes(row, &KeyValueItem::valueChanged);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        QVERIFY(computer->isTicking());
        QCOMPARE(TripComputer::TICK_INTERVAL, 1000);
        QCOMPARE(changes.count(), 0);

        m_now = T0.addMSecs(elapsedMs);
        computer->tick();
        QCOMPARE(row->value().toString(), shown);
        QCOMPARE(computer->duration(), std::max<qint64>(0, elapsedMs));
    }

    // The real timer advances the elapsed time on the system clock.
    void durationOnTheTimer()
    {
        addTrack(TRACK_ID, QDateTime::currentDateTimeUtc());
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = std::make_unique<TripComputer>();
        computer->set_trackManager(m_manager.get());
        m_manager->update_editingMode(TrackManager::EM_Recording);
        const KeyValueItem *row = computer->items()->at(0);
        QTRY_VERIFY_WITH_TIMEOUT(computer->duration() >= 1000, 10000);
        QVERIFY(row->value().toString() != "00:00:00");
    }

    // Outside recording the elapsed time runs from the track's time to its last point, to
    // now for a track without points, and never below 0.
    void durationAfterRecording_data()
    {
        QTest::addColumn<QList<QDateTime>>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last point") << QList<QDateTime>{T0.addSecs(600), T0.addSecs(2700)} << "00:45:00";
        QTest::newRow("no points") << QList<QDateTime>{} << "02:00:00";
        QTest::newRow("point before the track") << QList<QDateTime>{T0.addSecs(-60)} << "00:00:00";
        QTest::newRow("point without time") << QList<QDateTime>{QDateTime()} << "00:00:00";
    }
    void durationAfterRecording()
    {
        QFETCH(QList<QDateTime>, points);
        QFETCH(QString, shown);
        addTrack(TRACK_ID, T0, points);
        m_settings->update_lastEditTrackId(TRACK_ID);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        auto computer = wired();
        QVERIFY(computer->isTicking());
        m_now = T0.addSecs(7200);
        m_manager->update_editingMode(TrackManager::EM_Idle);
        QVERIFY(!computer->isTicking());
        QCOMPARE(computer->items()->at(0)->value().toString(), shown);
    }

    // The same text twice changes the row once, also when every figure is announced again.
    void sameValueTwice()
    {
        Track *track = addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = wired();
        const KeyValueItem *speed = computer->items()->at(2);
        QSignalSpy changes(speed, &KeyValueItem::valueChanged);
        feed(Item::FT_Speed, 10.01, track);
        feed(Item::FT_Speed, 10.01, track);
        feed(Item::FT_Speed, 10.04, track);
        QCOMPARE(speed->value().toString(), QStringLiteral("10.0"));
        m_manager->update_editingMode(TrackManager::EM_Editing);
        QCOMPARE(changes.count(), 1);
    }

    // A new unit system shows at once: the labels name the new units and the figures shown are
    // converted; later figures arrive in them too. A row still waiting for its figure keeps
    // "--" under its new label.
    void unitSwitch()
    {
        setKinds({Item::FT_Distance, Item::FT_Speed, Item::FT_Altitude, Item::FT_Temperature});
        auto waiting = unwired();
        Track *track = addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = wired();
        feed(Item::FT_Distance, 12345, track);
        feed(Item::FT_Speed, 36, track);
        feed(Item::FT_Altitude, 1000, track);
        feed(Item::FT_Temperature, 20, track);
        QCOMPARE(values(*computer), QStringList({"12.3", "36.0", "1000.0", "20.0"}));
        QCOMPARE(labels(*computer), QStringList({"Distance (km)", "Speed (km/h)", "Altitude (m)", "Temperature (°C)"}));

        m_settings->set_distanceMetric(UnitHandler::Imperial);
        QCOMPARE(labels(*computer), QStringList({"Distance (mi)", "Speed (mph)", "Altitude (ft)", "Temperature (°C)"}));
        m_settings->set_temperatureUnit(UnitHandler::Fahrenheit);
        const QStringList imperial({"Distance (mi)", "Speed (mph)", "Altitude (ft)", "Temperature (°F)"});
        QCOMPARE(labels(*computer), imperial);
        QCOMPARE(values(*computer), QStringList({"7.7", "22.4", "3280.8", "68.0"}));
        QCOMPARE(labels(*waiting), imperial);
        QCOMPARE(values(*waiting), dashes(4));

        feed(Item::FT_Distance, 16093.44, track);
        feed(Item::FT_Temperature, 21, track);
        QCOMPARE(values(*computer), QStringList({"10.0", "22.4", "3280.8", "69.8"}));
    }

    // lastEditTrackId -1 forgets the track and stops the elapsed time; the rows keep their
    // texts and the track's changes no longer arrive. Another id attaches that track.
    void lastEditTrackChanges()
    {
        Track *first = addTrack(TRACK_ID, T0);
        Track *second = addTrack(TRACK_ID + 1, T0.addSecs(-3600), {T0});
        m_settings->update_lastEditTrackId(TRACK_ID);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        auto computer = wired();
        feed(Item::FT_Distance, 2000, first);
        m_now = T0.addSecs(5);
        computer->tick();
        QVERIFY(computer->isTicking());

        m_settings->update_lastEditTrackId(-1);
        QVERIFY(!computer->isTicking());
        feed(Item::FT_Distance, 3000, first);
        m_now = T0.addSecs(9);
        computer->tick();
        QCOMPARE(values(*computer), QStringList({"00:00:05", "2.0", "0.0", "0.0", "0.0°"}));

        m_manager->update_editingMode(TrackManager::EM_Idle);
        second->set_distance(4500);
        m_settings->update_lastEditTrackId(TRACK_ID + 1);
        QCOMPARE(values(*computer).mid(0, 2), QStringList({"01:00:00", "4.5"}));

        m_settings->update_lastEditTrackId(99);
        QCOMPARE(values(*computer).mid(0, 2), QStringList({"01:00:00", "4.5"}));
        m_manager->update_editingMode(TrackManager::EM_Recording);
        QVERIFY(!computer->isTicking());
    }

    // A change of lastEditTrackId before any manager is set attaches nothing; setting the
    // manager attaches the track.
    void trackIdBeforeManager()
    {
        Track *track = addTrack(TRACK_ID, T0, {T0.addSecs(30)});
        track->set_distance(1500);
        auto computer = unwired();
        m_settings->update_lastEditTrackId(TRACK_ID);
        QCOMPARE(values(*computer).mid(0, 2), QStringList({"--", "--"}));
        computer->set_trackManager(m_manager.get());
        QCOMPARE(values(*computer).mid(0, 2), QStringList({"00:00:30", "1.5"}));
    }

    // Without a track, refreshing changes nothing (no warning: that is the usual state at start);
    // a destroyed track behaves as none.
    void withoutTrack()
    {
        auto computer = wired();
        QCOMPARE(values(*computer), dashes(5));

        Track *track = addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        QVERIFY(computer->isTicking());
        m_manager->trackListSource()->remove(track);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_now = T0.addSecs(20);
        computer->tick();
        QVERIFY(!computer->isTicking());
        QCOMPARE(values(*computer).at(0), QStringLiteral("00:00:00"));
    }

    // Another manager replaces the first: figures of the first no longer arrive, and none
    // arrives twice.
    void oneManagerAtATime()
    {
        auto computer = wired();
        TrackManager other(nullptr);
        QVERIFY(computer->set_trackManager(&other));
        QSignalSpy speeds(computer.get(), &TripComputer::speedChanged);
        emit m_manager->sensorManager()->speedChanged(30.0f);
        QCOMPARE(speeds.count(), 0);
        emit other.sensorManager()->speedChanged(40.0f);
        QCOMPARE(speeds.count(), 1);

        computer->set_trackManager(m_manager.get());
        computer->set_trackManager(&other);
        QSignalSpy forms(&other, &AbstractManager::showFieldEdit);
        computer->showOptions();
        QCOMPARE(forms.count(), 1);
        emit other.sensorManager()->speedChanged(50.0f);
        QCOMPARE(speeds.count(), 2);
        computer->set_trackManager(nullptr);
        emit other.sensorManager()->speedChanged(60.0f);
        QCOMPARE(speeds.count(), 2);
    }

    // A kind outside the figures still makes a row: no label, "--" for good.
    void unknownKind()
    {
        setKinds({99, Item::FT_Distance});
        Track *track = addTrack(TRACK_ID, T0);
        track->set_distance(500);
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = wired();
        QCOMPARE(labels(*computer), QStringList({"", "Distance (km)"}));
        QCOMPARE(values(*computer), QStringList({"--", "0.5"}));
        auto *row = qobject_cast<Item *>(computer->items()->at(0));
        row->updateLabel(Item::FieldType(99));
        QCOMPARE(row->label(), QString());
    }

    // The form: Size, Position, then one kind field per row, each listing the 15 kinds sorted
    // by label; Add in the top menu, Close in the bottom menu; not cancelable.
    void optionsForm()
    {
        auto computer = unwired();
        const Form form = openOptions(*computer);
        QCOMPARE(form.title, QStringLiteral("Options"));
        QVERIFY(!form.cancelable);
        QVERIFY(form.fields);
        QCOMPARE(form.fields->count(), 7);

        auto *size = qobject_cast<DoubleInputField *>(form.fields->at(0));
        QVERIFY(size);
        QCOMPARE(size->label(), QStringLiteral("Size"));
        QCOMPARE(size->value(), 1.0);
        QCOMPARE(size->minimum(), 0.1);
        QCOMPARE(size->maximum(), 10.0);
        QCOMPARE(size->stepSize(), 0.1);

        auto *position = qobject_cast<ComboBoxField *>(form.fields->at(1));
        QVERIFY(position);
        QCOMPARE(position->label(), QStringLiteral("Position"));
        QStringList rowLabels;
        QVariantList rowValues;
        for (int row = 0; row < position->rows()->count(); ++row) {
            rowLabels << position->rows()->at(row)->label();
            rowValues << position->rows()->at(row)->value();
        }
        QCOMPARE(rowLabels, QStringList({"Top", "Center", "Bottom"}));
        QCOMPARE(rowValues, QVariantList({0, 2, 1}));
        QCOMPARE(position->currentIndex(), 0);

        QList<int> shown;
        for (int index = 0; index < 5; ++index) {
            ComboboxButtonField *field = kindField(form, index);
            QVERIFY(field);
            QCOMPARE(field->label(), QString());
            QCOMPARE(field->buttonText(), QStringLiteral("-"));
            QCOMPARE(field->textRole(), QStringLiteral("label"));
            shown << shownKind(field);
        }
        QCOMPARE(shown, QList<int>({0, 1, 12, 13, 14}));

        auto *kinds = qobject_cast<SortedKeyValueItemList *>(kindField(form, 0)->ptrModel());
        QCOMPARE(kinds->rowCount(), 15);
        QStringList listed;
        QSet<int> listedKinds;
        for (int row = 0; row < kinds->rowCount(); ++row) {
            listed << kinds->get(row)->label();
            listedKinds << kinds->get(row)->value().toInt();
            QCOMPARE(kinds->get(row)->label(), Item::labelForType(kinds->get(row)->value().toInt()));
        }
        QStringList sorted = listed;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        QCOMPARE(listed, sorted);
        QCOMPARE(listedKinds.size(), 15);

        QCOMPARE(form.topMenus->count(), 1);
        QCOMPARE(form.topMenus->at(0)->title(), QStringLiteral("Add"));
        QCOMPARE(form.topMenus->at(0)->icon(), FontAwesomeSymbols::instance()->fa_plus());
        QCOMPARE(form.topMenus->at(0)->menuItemType(), MenuInfoItem::MT_Icon);
        QCOMPARE(form.bottomMenus->count(), 1);
        QCOMPARE(form.bottomMenus->at(0)->title(), QStringLiteral("Close"));
        QCOMPARE(form.bottomMenus->at(0)->menuItemType(), MenuInfoItem::MT_Button);
    }

    // Size and position take effect and are stored at once, and stay when the form is
    // cancelled; the rows do not change then. Indices that name no row change nothing.
    void sizeAndPositionAtOnce()
    {
        auto computer = unwired();
        const Form form = openOptions(*computer);
        auto *size = qobject_cast<DoubleInputField *>(form.fields->at(0));
        auto *position = qobject_cast<ComboBoxField *>(form.fields->at(1));
        QSignalSpy scales(computer.get(), &TripComputer::scaleFactorChanged);
        QSignalSpy aligns(computer.get(), &TripComputer::alignChanged);

        size->set_value(2.5);
        QCOMPARE(computer->scaleFactor(), 2.5);
        QCOMPARE(m_settings->tripComputerSettings().value("sc").toDouble(), 2.5);
        position->set_currentIndex(2);
        QCOMPARE(computer->align(), TripComputer::A_Bottom);
        QCOMPARE(m_settings->tripComputerSettings().value("al").toInt(), 1);
        position->set_currentIndex(5);
        position->set_currentIndex(-1);
        QCOMPARE(computer->align(), TripComputer::A_Bottom);
        position->set_currentIndex(1);
        QCOMPARE(computer->align(), TripComputer::A_Center);
        QCOMPARE(m_settings->tripComputerSettings().value("al").toInt(), 2);
        QCOMPARE(scales.count(), 1);
        QCOMPARE(aligns.count(), 2);

        kindField(form, 0)->buttonClicked();
        QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
        emit form.fields->cancel();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form.fields);
        QCOMPARE(computer->scaleFactor(), 2.5);
        QCOMPARE(computer->align(), TripComputer::A_Center);
        QCOMPARE(storedKinds(), defaultKinds());
        QCOMPARE(computer->items()->count(), 5);
    }

    // Add appends a distance field; "-" removes a field; a kind chosen twice shows twice;
    // Close stores "tf", rebuilds the rows, saves the store and lets the form and menus go.
    void editKinds()
    {
        addTrack(TRACK_ID, T0);
        m_settings->update_lastEditTrackId(TRACK_ID);
        auto computer = wired();
        const Form form = openOptions(*computer);
        form.topMenus->at(0)->trigger();
        QCOMPARE(form.fields->count(), 8);
        QCOMPARE(shownKind(kindField(form, 5)), int(Item::FT_Distance));

        kindField(form, 0)->buttonClicked();
        kindField(form, 0)->buttonClicked();
        QCOMPARE(form.fields->count(), 6);
        selectKind(kindField(form, 0), Item::FT_Altitude);
        selectKind(kindField(form, 3), Item::FT_Steps);

        close(form);
        QVERIFY(!form.fields);
        QVERIFY(!form.bottomMenus);
        QVERIFY(!form.topMenus);
        const QVariantList expected{13, 13, 14, 11};
        QCOMPARE(storedKinds(), expected);
        QCOMPARE(labels(*computer), QStringList({"Altitude (m)", "Altitude (m)", "Course (°)", "Steps"}));
        QCOMPARE(values(*computer), QStringList({"0.0", "0.0", "0.0°", "0"}));
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        QCOMPARE(store.value("tripComputerSettings").toMap().value("tf").toList(), expected);
    }

    // Removing every kind field and closing restores the five defaults; closing without a
    // track leaves the new rows at "--".
    void removeAllKinds()
    {
        setKinds({Item::FT_Steps, Item::FT_Calories});
        auto computer = unwired();
        const Form form = openOptions(*computer);
        kindField(form, 1)->buttonClicked();
        kindField(form, 0)->buttonClicked();
        QCOMPARE(form.fields->count(), 2);
        close(form);
        QCOMPARE(storedKinds(), defaultKinds());
        QCOMPARE(computer->items()->count(), 5);
        QCOMPARE(values(*computer), dashes(5));
    }

    // A stored kind outside the list shows no selection and is kept unless another is picked.
    void unknownKindInTheForm()
    {
        setKinds({99, Item::FT_Speed});
        auto computer = unwired();
        const Form form = openOptions(*computer);
        QCOMPARE(kindField(form, 0)->currentIndex(), -1);
        kindField(form, 1)->set_currentIndex(99);
        close(form);
        QCOMPARE(storedKinds(), QVariantList({99, 12}));
    }
};

QTEST_GUILESS_MAIN(TestTripComputer)
#include "tst_tripcomputer.moc"
