#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "genericonlinemap/settingspropertymacros.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"

#include "tracks/track.h"
struct TrackStatistics;

/// The manager behind the statistics page of one track. QML creates it on the page and sets
/// appManager (which registers the manager there, so its dialog requests reach QML), windowId
/// and track. Every time the track is set to a track the manager computes its statistics in
/// one pass (TrackStatistics), publishes each result as a read-only property, rebuilds the
/// section table (`sections`: six header rows, then six value rows per closed section) and the
/// statistics rows shown through `statsList` in insertion order.
///
/// Each recalculation starts from the results of a new manager, so a value group the new
/// track has no data for shows zeros, never the previous track's values. Setting the track
/// to null keeps the lists and results; gpsJitterThreshold and sectionSampleDistance apply
/// from the next recalculation. Any manager serves as appManager: only its registerManager
/// is used. GUI thread only; the track must not change meanwhile.
class StatsManager : public AbstractListManager, public ListManagerInterface<KeyValueItem>
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track WRITE set_track NOTIFY trackChanged)
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(SortedKeyValueItemList *statsList READ statsList NOTIFY statsListChanged)
    VD_WRITABLE_PROPERTY(int, gpsJitterThreshold)
    VD_WRITABLE_PROPERTY(int, sectionSampleDistance)
    VD_READONLY_PROPERTY(QDateTime, startTime)
    VD_READONLY_PROPERTY(QDateTime, finishTime)
    VD_READONLY_PROPERTY(int, pointCount)
    VD_READONLY_PROPERTY(double, distanceDown)
    VD_READONLY_PROPERTY(double, distanceUp)
    VD_READONLY_PROPERTY(qlonglong, duration)
    VD_READONLY_PROPERTY(qlonglong, movingDuration)
    VD_READONLY_PROPERTY(double, avgMovingSpeed)
    VD_READONLY_PROPERTY(double, avgSpeed)
    VD_READONLY_PROPERTY(double, maxSpeed)
    VD_READONLY_PROPERTY(double, ascent)
    VD_READONLY_PROPERTY(double, descent)
    VD_READONLY_PROPERTY(double, minAltitude)
    VD_READONLY_PROPERTY(double, maxAltitude)
    VD_READONLY_PROPERTY(qlonglong, ascentTime)
    VD_READONLY_PROPERTY(qlonglong, descentTime)
    VD_READONLY_PROPERTY(double, avgWatt)
    VD_READONLY_PROPERTY(double, minWatt)
    VD_READONLY_PROPERTY(double, maxWatt)
    VD_READONLY_PROPERTY(int, totalHeartBeats)
    VD_READONLY_PROPERTY(short, avgBpm)
    VD_READONLY_PROPERTY(short, minBpm)
    VD_READONLY_PROPERTY(short, maxBpm)
    VD_READONLY_PROPERTY(short, avgCadence)
    VD_READONLY_PROPERTY(short, maxCadence)
    VD_READONLY_PROPERTY(short, minCadence)
    VD_READONLY_PROPERTY(double, avgTemperature)
    VD_READONLY_PROPERTY(double, minTemperature)
    VD_READONLY_PROPERTY(double, maxTemperature)
    VD_READONLY_PROPERTY(double, avgLightIntensity)
    VD_READONLY_PROPERTY(double, maxLightIntensity)
    VD_READONLY_PROPERTY(double, minLightIntensity)
    VD_READONLY_PROPERTY(double, avgHumidity)
    VD_READONLY_PROPERTY(double, maxHumidity)
    VD_READONLY_PROPERTY(double, minHumidity)
    VD_READONLY_PROPERTY(int, calories)
    VD_READONLY_PROPERTY(int, steps)
    VD_READONLY_PROPERTY(double, avgAirPressure)
    VD_READONLY_PROPERTY(int, minAirPressure)
    VD_READONLY_PROPERTY(int, maxAirPressure)
    VD_READONLY_PROPERTY(double, avgSlopePercentUp)
    VD_READONLY_PROPERTY(double, avgSlopePercentDown)
    VD_READONLY_PROPERTY(double, minSlopePercent)
    VD_READONLY_PROPERTY(double, maxSlopePercent)
    Q_PROPERTY(KeyValueItemList *sections READ sections NOTIFY sectionsChanged)

public:
    explicit StatsManager(QObject *parent = nullptr);
    ~StatsManager() override;

    /// The statistics rows have no pop-up menu.
    Q_INVOKABLE void createPopupMenuForListEntry(KeyValueItem *item) override;
    /// Emits aboutToClose, then asks for the window's current sub view to be closed.
    Q_INVOKABLE void handleClose(int windowId) override;

    Track *track() const { return m_track; }
    AbstractManager *appManager() const { return m_appManager; }
    SortedKeyValueItemList *statsList() const { return m_statsList; }
    KeyValueItemList *sections() const { return m_sections; }

    /// The source of statsList: the statistics rows in insertion order.
    KeyValueItemList *rows() const { return m_rows; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false.
    bool set_track(Track *track);
    bool set_appManager(AbstractManager *appManager);
    bool update_statsList(SortedKeyValueItemList *statsList);
    bool update_sections(KeyValueItemList *sections);

signals:
    void trackChanged(Track *track);
    void appManagerChanged(AbstractManager *appManager);
    void statsListChanged(SortedKeyValueItemList *statsList);
    void sectionsChanged(KeyValueItemList *sections);
    void aboutToClose();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void updateStatistics();
    void publish(const TrackStatistics &stats);
    void appendSectionRows(const TrackStatistics &stats);
    void appendStatisticsRows();

    QPointer<Track> m_track;
    QPointer<AbstractManager> m_appManager;
    SortedKeyValueItemList *m_statsList = nullptr;
    KeyValueItemList *m_sections = nullptr;
    KeyValueItemList *m_rows = nullptr;
};
