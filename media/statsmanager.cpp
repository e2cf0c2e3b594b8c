#include "media/statsmanager.h"

#include <QDebug>
#include <QLocale>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "genericonlinemap/utils.h"
#include "media/trackstatistics.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

namespace {

// Two decimals, as every formatted statistic shows them.
QString twoDecimals(double value)
{
    return QString("%1").arg(value, 0, 'f', 2, QLatin1Char(' '));
}

QString distanceText(double meters)
{
    return UnitHandler::instance()->getStringForDistance(int(meters));
}

QString durationText(qint64 ms)
{
    return getTimeString(ms, false, false);
}

QString speedText(double kmh)
{
    UnitHandler *units = UnitHandler::instance();
    return twoDecimals(units->convertKilometersToLongDistance(kmh)) + units->getSpeedString();
}

QString altitudeText(double meters)
{
    UnitHandler *units = UnitHandler::instance();
    return twoDecimals(units->convertMetersToShortDistance(meters)) + units->getShortDistanceString();
}

QString temperatureText(double celsius)
{
    UnitHandler *units = UnitHandler::instance();
    return twoDecimals(units->convertCelsiusToTemperature(celsius)) + units->getTemperatureString();
}

QString percentText(double value)
{
    return twoDecimals(value) + QLatin1Char('%');
}

QString airPressureText(double millibar)
{
    return QString("%1 %2").arg(QString::number(int(millibar), 10), Translator::instance()->strMillibar());
}

QString dateTimeText(const QDateTime &time)
{
    return time.isValid() ? QLocale::system().toString(time, QLocale::LongFormat) : QString();
}

} // namespace

StatsManager::StatsManager(QObject *parent)
    : AbstractListManager(parent)
{
    m_statsList = new SortedKeyValueItemList(this);
    m_gpsJitterThreshold = 0;
    m_sectionSampleDistance = 1000;
    m_sections = new KeyValueItemList(this);
    m_rows = new KeyValueItemList(this);
    m_statsList->setSourceModel(m_rows);
    m_statsList->set_sortType(SortedKeyValueItemList::ST_Order);

    connect(this, &StatsManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    connect(this, &StatsManager::trackChanged, this, [this](Track *track) {
        if (track)
            updateStatistics();
    });
    updateMenus();
}

StatsManager::~StatsManager() = default;

bool StatsManager::set_track(Track *track)
{
    if (m_track == track)
        return false;
    m_track = track;
    emit trackChanged(track);
    return true;
}

bool StatsManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool StatsManager::update_statsList(SortedKeyValueItemList *statsList)
{
    if (m_statsList == statsList)
        return false;
    m_statsList = statsList;
    emit statsListChanged(statsList);
    return true;
}

bool StatsManager::update_sections(KeyValueItemList *sections)
{
    if (m_sections == sections)
        return false;
    m_sections = sections;
    emit sectionsChanged(sections);
    return true;
}

void StatsManager::createPopupMenuForListEntry(KeyValueItem *) {}

void StatsManager::handleClose(int windowId)
{
    emit aboutToClose();
    qDebug() << windowId;
    emit requestCurrentSubViewClose(windowId);
}

void StatsManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItem *close = bottomMenus()->createItem(translator->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, this, [this]() { handleClose(windowId()); });
    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);
}

void StatsManager::updateStatistics()
{
    m_sections->clear();
    m_rows->clear();
    if (!m_track)
        return;
    const TrackStatistics stats = TrackStatistics::compute(*m_track, m_gpsJitterThreshold, m_sectionSampleDistance);
    publish(stats);
    appendSectionRows(stats);
    appendStatisticsRows();
}

// Writes the results in a fixed order, each emitting its change signal only on a change. A
// value group without valid data falls back to the zeros of a new manager.
void StatsManager::publish(const TrackStatistics &s)
{
    update_startTime(s.startTime);
    update_pointCount(s.pointCount);
    update_distanceUp(s.distanceUp);
    update_distanceDown(s.distanceDown);
    update_duration(s.duration);
    update_ascent(s.ascent);
    update_avgSpeed(s.avgSpeed);
    update_avgMovingSpeed(s.avgMovingSpeed);
    update_maxSpeed(s.maxSpeed);
    update_descent(s.descent);
    update_movingDuration(s.movingDuration);
    update_finishTime(s.finishTime);
    update_ascentTime(s.ascentTime);
    update_descentTime(s.descentTime);

    update_maxAltitude(s.maxAltitude);
    update_minAltitude(s.minAltitude);
    update_maxWatt(s.maxWatt);
    update_minWatt(s.minWatt);
    update_avgWatt(s.avgWatt);
    update_maxBpm(s.maxBpm);
    update_minBpm(s.minBpm);
    update_avgBpm(s.avgBpm);
    update_maxCadence(s.maxCadence);
    update_minCadence(s.minCadence);
    update_avgCadence(s.avgCadence);
    update_maxTemperature(s.maxTemperature);
    update_minTemperature(s.minTemperature);
    update_avgTemperature(s.avgTemperature);
    update_maxLightIntensity(s.maxLightIntensity);
    update_minLightIntensity(s.minLightIntensity);
    update_avgLightIntensity(s.avgLightIntensity);
    update_maxHumidity(s.maxHumidity);
    update_minHumidity(s.minHumidity);
    update_avgHumidity(s.avgHumidity);
    update_maxAirPressure(s.maxAirPressure);
    update_minAirPressure(s.minAirPressure);
    update_avgAirPressure(s.avgAirPressure);

    update_maxSlopePercent(s.maxSlopePercent);
    update_minSlopePercent(s.minSlopePercent);
    update_avgSlopePercentUp(s.avgSlopePercentUp);
    update_avgSlopePercentDown(s.avgSlopePercentDown);
    update_totalHeartBeats(s.totalHeartBeats);
    update_calories(s.calories);
    update_steps(s.steps);
}

void StatsManager::appendSectionRows(const TrackStatistics &stats)
{
    if (stats.sections.isEmpty())
        return;
    Translator *tr = Translator::instance();
    // One insertion for the whole table: a long track closes thousands of sections.
    QList<KeyValueItem *> rows;
    rows.reserve(6 * (stats.sections.size() + 1));
    for (const QString &header :
         {tr->strDistance(), tr->strTime(), tr->strSpeed(), tr->strMaxSpeed(), tr->strUp(), tr->strDown()})
        rows.append(new KeyValueItem(header, QVariant()));
    for (const TrackStatistics::Section &section : stats.sections) {
        for (const QString &value :
             {distanceText(section.movingDistance), durationText(section.movingDuration), speedText(section.speed),
              speedText(section.topSpeed), altitudeText(section.rise), altitudeText(section.fall)})
            rows.append(new KeyValueItem(QString(), value));
    }
    m_sections->append(rows);
}

void StatsManager::appendStatisticsRows()
{
    Translator *tr = Translator::instance();
    const auto row = [this](const QString &label, const QVariant &value) {
        m_rows->append(new KeyValueItem(label, value));
    };
    row(tr->strStartTime(), dateTimeText(m_startTime));
    row(tr->strEndTime(), dateTimeText(m_finishTime));
    row(tr->strDistance(), distanceText(m_distanceUp + m_distanceDown));
    row(tr->strDuration(), durationText(m_duration));
    row(tr->strMovingDuration(), durationText(m_movingDuration));
    row(tr->strTrackPoints(), m_pointCount);
    row(tr->strDistanceUp(), distanceText(m_distanceUp));
    row(tr->strDistanceDown(), distanceText(m_distanceDown));
    row(tr->strAvgMovingSpeed(), speedText(m_avgMovingSpeed));
    row(tr->strAvgSpeed(), speedText(m_avgSpeed));
    row(tr->strMaxSpeed(), speedText(m_maxSpeed));
    row(tr->strAscent(), altitudeText(m_ascent));
    row(tr->strDescent(), altitudeText(m_descent));
    row(tr->strAscentTime(), durationText(m_ascentTime));
    row(tr->strDescentTime(), durationText(m_descentTime));
    row(tr->strMinAltitude(), altitudeText(m_minAltitude));
    row(tr->strMaxAltitude(), altitudeText(m_maxAltitude));
    if (m_avgWatt > 0) {
        const QString watt = tr->strWatt();
        row(tr->strAvgWatt(), twoDecimals(m_avgWatt) + watt);
        row(tr->strMinWatt(), twoDecimals(m_minWatt) + watt);
        row(tr->strMaxWatt(), twoDecimals(m_maxWatt) + watt);
    }
    if (m_avgBpm > 0) {
        row(tr->strTotalHeartBeats(), QString::number(m_totalHeartBeats));
        row(tr->strAvgBpm(), QString::number(m_avgBpm));
        row(tr->strMinBpm(), QString::number(m_minBpm));
        row(tr->strMaxBpm(), QString::number(m_maxBpm));
    }
    if (m_avgCadence > 0) {
        row(tr->strAvgCadence(), QString::number(m_avgCadence));
        row(tr->strMinCadence(), QString::number(m_minCadence));
        row(tr->strMaxCadence(), QString::number(m_maxCadence));
    }
    if (m_avgTemperature > 0) {
        row(tr->strAvgTemperature(), temperatureText(m_avgTemperature));
        row(tr->strMinTemperature(), temperatureText(m_minTemperature));
        row(tr->strMaxTemperature(), temperatureText(m_maxTemperature));
    }
    if (m_avgLightIntensity > 0) {
        const QString lux = tr->strLux();
        row(tr->strAvgLightIntensity(), twoDecimals(m_avgLightIntensity) + lux);
        row(tr->strMinLightIntensity(), twoDecimals(m_minLightIntensity) + lux);
        row(tr->strMaxLightIntensity(), twoDecimals(m_maxLightIntensity) + lux);
    }
    if (m_avgHumidity > 0) {
        row(tr->strAvgHumidity(), percentText(m_avgHumidity));
        row(tr->strMinHumidity(), percentText(m_minHumidity));
        row(tr->strMaxHumidity(), percentText(m_maxHumidity));
    }
    if (m_avgAirPressure > 0) {
        row(tr->strAvgAirPressure(), airPressureText(m_avgAirPressure));
        row(tr->strMinAirPressure(), airPressureText(m_minAirPressure));
        row(tr->strMaxAirPressure(), airPressureText(m_maxAirPressure));
    }
    if (m_calories > 0)
        row(tr->strCalories(), QString::number(m_calories));
    if (m_steps > 0)
        row(tr->strSteps(), QString::number(m_steps));
    row(tr->strAvgSlopePercentUp(), percentText(m_avgSlopePercentUp));
    row(tr->strAvgSlopePercentDown(), percentText(m_avgSlopePercentDown));
}

#include "moc_statsmanager.cpp"
