#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

#include "tracks/tripcomputerkeyvalueitem.h"

class ComboboxButtonField;
class GenericFieldList;
class GlobalSettings;
class KeyValueItemList;
class MenuInfoItemList;
class SensorManager;
class SortedKeyValueItemList;
class Track;
class TrackManager;

/// The figures of the panel over the map: elapsed time and distance of the track being
/// recorded or edited (the track whose row id is the setting lastEditTrackId), and the
/// position and sensor figures of the track manager's sensor manager. Each row of `items`
/// shows one figure as text in the units chosen, under a label naming them; the kinds of
/// the rows, their order, the panel's size (`scaleFactor`) and place (`align`) live in the
/// setting tripComputerSettings ("tf", "sc", "al"), which showOptions() lets the user edit.
///
/// Life: QML creates it and sets `trackManager`; until then the rows show "--" and nothing
/// arrives. Each manager is wired once: setting another one first drops every connection to
/// the previous. While the manager records, the elapsed time advances once a second from
/// the track's time; otherwise it is the span from the track's time to its last point.
/// GUI thread only.
class TripComputer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SensorManager *sensorManager READ sensorManager WRITE set_sensorManager NOTIFY sensorManagerChanged)
    Q_PROPERTY(TrackManager *trackManager READ trackManager WRITE set_trackManager NOTIFY trackManagerChanged)
    Q_PROPERTY(KeyValueItemList *items READ items NOTIFY itemsChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(TripComputer::Align align READ align NOTIFY alignChanged)
    Q_PROPERTY(qlonglong duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double distance READ distance NOTIFY distanceChanged)
    Q_PROPERTY(float airPressure READ airPressure NOTIFY airPressureChanged)
    Q_PROPERTY(float lightIntensity READ lightIntensity NOTIFY lightIntensityChanged)
    Q_PROPERTY(float humidity READ humidity NOTIFY humidityChanged)
    Q_PROPERTY(float temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(short heartRate READ heartRate NOTIFY heartRateChanged)
    Q_PROPERTY(short cadence READ cadence NOTIFY cadenceChanged)
    Q_PROPERTY(float watt READ watt NOTIFY wattChanged)
    Q_PROPERTY(short heartBeats READ heartBeats NOTIFY heartBeatsChanged)
    Q_PROPERTY(int calories READ calories NOTIFY caloriesChanged)
    Q_PROPERTY(int steps READ steps NOTIFY stepsChanged)
    Q_PROPERTY(float speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(float altitude READ altitude NOTIFY altitudeChanged)
    Q_PROPERTY(double heading READ heading NOTIFY headingChanged)

public:
    /// Where the view places the panel; stored by number under "al".
    enum Align : int {
        A_Top = 0,
        A_Bottom = 1,
        A_Center = 2
    };
    Q_ENUM(Align)

    /// Where "now" comes from: the elapsed time of a recording and of a track without points.
    using Clock = std::function<QDateTime()>;

    /// How often the elapsed time advances while recording, in milliseconds.
    static constexpr int TICK_INTERVAL = 1000;

    /// Reads size, place and rows from the settings; attaches to no track yet.
    explicit TripComputer(QObject *parent = nullptr);
    ~TripComputer() override;

    SensorManager *sensorManager() const;
    TrackManager *trackManager() const;
    KeyValueItemList *items() const { return m_items; }
    double scaleFactor() const { return m_scaleFactor; }
    TripComputer::Align align() const { return m_align; }
    qlonglong duration() const { return m_duration; }
    double distance() const { return m_distance; }
    float airPressure() const { return m_airPressure; }
    float lightIntensity() const { return m_lightIntensity; }
    float humidity() const { return m_humidity; }
    float temperature() const { return m_temperature; }
    short heartRate() const { return m_heartRate; }
    short cadence() const { return m_cadence; }
    float watt() const { return m_watt; }
    short heartBeats() const { return m_heartBeats; }
    int calories() const { return m_calories; }
    int steps() const { return m_steps; }
    float speed() const { return m_speed; }
    float altitude() const { return m_altitude; }
    double heading() const { return m_heading; }

    /// Replaces the source of "now" (tests); the default is the system clock.
    void setClock(Clock clock);
    /// Whether the elapsed time is advancing (a recording track is attached).
    bool isTicking() const { return m_timer.isActive(); }
    /// One step of the running recording: the elapsed time from the track's time until now.
    /// The timer runs it every TICK_INTERVAL; tests call it after moving the clock.
    void tick();

    /// Builds the options form (size, place, rows) and sends it with showFieldEdit.
    Q_INVOKABLE void showOptions();

public slots:
    bool set_sensorManager(SensorManager *sensorManager);
    bool set_trackManager(TrackManager *trackManager);
    // Each stores a differing value, emits the change signal with it and returns true; an
    // equal value changes nothing and returns false.
    bool update_items(KeyValueItemList *items);
    bool update_scaleFactor(double scaleFactor);
    bool update_align(TripComputer::Align align);
    bool update_duration(qlonglong duration);
    bool update_distance(double distance);
    bool update_airPressure(float airPressure);
    bool update_lightIntensity(float lightIntensity);
    bool update_humidity(float humidity);
    bool update_temperature(float temperature);
    bool update_heartRate(short heartRate);
    bool update_cadence(short cadence);
    bool update_watt(float watt);
    bool update_heartBeats(short heartBeats);
    bool update_calories(int calories);
    bool update_steps(int steps);
    bool update_speed(float speed);
    bool update_altitude(float altitude);
    bool update_heading(double heading);

signals:
    void sensorManagerChanged(SensorManager *sensorManager);
    void trackManagerChanged(TrackManager *trackManager);
    void itemsChanged(KeyValueItemList *items);
    void scaleFactorChanged(double scaleFactor);
    void alignChanged(TripComputer::Align align);
    void durationChanged(qlonglong duration);
    void distanceChanged(double distance);
    void airPressureChanged(float airPressure);
    void lightIntensityChanged(float lightIntensity);
    void humidityChanged(float humidity);
    void temperatureChanged(float temperature);
    void heartRateChanged(short heartRate);
    void cadenceChanged(short cadence);
    void wattChanged(float watt);
    void heartBeatsChanged(short heartBeats);
    void caloriesChanged(int calories);
    void stepsChanged(int steps);
    void speedChanged(float speed);
    void altitudeChanged(float altitude);
    void headingChanged(double heading);

    /// The options form; forwarded to the track manager's signal of the same name.
    void showFieldEdit(QString title, GenericFieldList *fields, MenuInfoItemList *bottomMenus,
                       MenuInfoItemList *topMenus, bool cancelable);

private:
    void wireTrackManager();
    void onLastEditTrackIdChanged();
    /// Attaches the track of lastEditTrackId; a negative id keeps the attached track.
    void attachRecordingTrack();
    /// Re-reads the track's figures, starts or stops the timer by the editing mode and
    /// announces every figure again, so each row checks its text.
    void updateValues();
    /// Rebuilds the rows from "tf", writing the default kinds back when it is empty.
    void loadItems();
    /// Makes the row follow the figure of its kind.
    void connectItem(TripComputerKeyValueItem *item);
    /// Labels and figures in the units just chosen.
    void showUnits();

    // The options form (showOptions).
    /// One kind field over the sorted kinds with its row in the working list; the caller
    /// appends the field to the form.
    ComboboxButtonField *createFieldEntry(GenericFieldList *fields, KeyValueItemList *workingItems,
                                          SortedKeyValueItemList *sortedKinds,
                                          TripComputerKeyValueItem::FieldType fieldType);
    void saveOptions(KeyValueItemList *workingItems);
    /// Stores one key of tripComputerSettings.
    void writeSetting(const QString &key, const QVariant &value);

    QPointer<SensorManager> m_sensorManager;
    QPointer<TrackManager> m_trackManager;
    KeyValueItemList *m_items = nullptr;
    double m_scaleFactor = 1.0;
    Align m_align = A_Top;
    qlonglong m_duration = 0;
    double m_distance = 0.0;
    float m_airPressure = 0;
    float m_lightIntensity = 0;
    float m_humidity = 0;
    float m_temperature = 0;
    short m_heartRate = 0;
    short m_cadence = 0;
    float m_watt = 0;
    short m_heartBeats = 0;
    int m_calories = 0;
    int m_steps = 0;
    float m_speed = 0;
    float m_altitude = 0;
    double m_heading = 0.0;

    QPointer<GlobalSettings> m_settings;
    QPointer<Track> m_track;
    // The connections to the wired track manager and its sensor manager.
    QList<QMetaObject::Connection> m_managerConnections;
    QTimer m_timer;
    Clock m_clock;
};
