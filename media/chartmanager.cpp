#include "media/chartmanager.h"

#include <QtCharts/QXYSeries>

#include <cmath>

#include "app/enumvalue.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "media/medialogging.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"

namespace {

constexpr double MS_PER_HOUR = 3600000.0;

} // namespace

ChartManager::ChartManager(QObject *parent)
    : AbstractManager(parent)
{
    ChartAxisInformation::registerMetaType();
    connect(this, &ChartManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    updateMenus();
}

ChartManager::~ChartManager() = default;

bool ChartManager::set_track(Track *track)
{
    if (m_track == track)
        return false;
    m_track = track;
    emit trackChanged(track);
    return true;
}

bool ChartManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

qint64 ChartManager::timeShift()
{
    // The same rule for zones east and west of UTC: local(elapsed - offset) = elapsed.
    return qint64(QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime).offsetFromUtc()) * 1000;
}

QDateTime ChartManager::convertDurationToUTCDateTime(qlonglong duration) const
{
    return QDateTime::fromMSecsSinceEpoch(duration, Qt::LocalTime);
}

ChartAxisInformation ChartManager::updateChartDataSeries(QtCharts::QAbstractSeries *series, int seriesIndex, int width)
{
    Q_UNUSED(seriesIndex)
    auto *xySeries = qobject_cast<QtCharts::QXYSeries *>(series);
    if (!xySeries || width <= 0 || !m_track)
        return ChartAxisInformation();

    const XAxisMode xMode = m_globalSettings ? XAxisMode(m_globalSettings->chartXAxisMode()) : X_Distance;
    const int yMode = m_globalSettings ? int(m_globalSettings->chartYAxisMode()) : int(Y_Altitude);
    computeSamples(width, xMode);

    QVector<QPointF> selected;
    switch (yMode) {
    case Y_Altitude:
        selected = m_altitudePoints;
        break;
    case Y_Speed:
        selected = m_speedPoints;
        break;
    case Y_Slope:
        selected = m_slopePoints;
        break;
    default:
        break;
    }
    xySeries->replace(selected);

    ChartAxisInformation result = ChartAxisInformation::emptyRange();
    for (const QPointF &point : qAsConst(selected))
        result.include(point.x(), point.y());
    if (xMode == X_Time)
        result.maxX = result.minX + double(m_track->duration());
    return result;
}

void ChartManager::computeSamples(int width, XAxisMode xMode)
{
    // The qualification pass reads the distances alone: a segment's times add up to its last
    // time less its first. The sampling pass reads each point's altitude once, and in distance
    // mode a point's time only where a sample is taken: the time elapsed within a segment is
    // then its time less that of the segment's first point.
    const TrackSegmentList *segments = m_track->trackSegments();
    int pointCount = 0;
    double totalDistance = 0;
    // Unsigned, so that a sum of differences wraps as the differences themselves do.
    quint64 duration = 0;
    for (int s = 0; s < segments->count(); ++s) {
        const QList<TrackPoint *> &points = segments->at(s)->points();
        for (const TrackPoint *point : points)
            totalDistance += point->distance;
        if (!points.isEmpty()) {
            duration +=
                quint64(points.last()->time.toMSecsSinceEpoch()) - quint64(points.first()->time.toMSecsSinceEpoch());
        }
        pointCount += points.size();
    }
    if (!(totalDistance > 0) || pointCount <= 3 || qint64(duration) <= 0)
        return;

    const int count = std::min(width / 2, pointCount);
    m_altitudePoints.resize(count);
    m_speedPoints.resize(count);
    m_slopePoints.resize(count);
    const double step = xMode == X_Distance ? totalDistance / count : double(qint64(duration)) / count;
    const double shift = double(timeShift());
    const UnitHandler *units = UnitHandler::instance();
    const bool overDistance = xMode == X_Distance;

    int index = 0;
    double cumulativeDistance = 0;
    // The time elapsed up to the current point and up to the last sample.
    quint64 elapsed = 0;
    quint64 elapsedAtSample = 0;
    // Distance mode: the time elapsed before the current segment and its first point's time.
    quint64 elapsedBeforeSegment = 0;
    quint64 segmentStart = 0;
    double sampleDistance = 0;
    double sampleClimb = 0;
    double cursor = 0;
    double threshold = 0;
    for (int s = 0; s < segments->count(); ++s) {
        const QList<TrackPoint *> &points = segments->at(s)->points();
        const int n = points.size();
        if (n == 0)
            continue;
        double previousAltitude = 0;
        qint64 previousTime = 0;
        if (overDistance)
            segmentStart = quint64(points.first()->time.toMSecsSinceEpoch());
        for (int i = 0; i < n; ++i) {
            const TrackPoint *point = points.at(i);
            const double altitude = point->altitude();
            qint64 time = 0;
            qint64 dt = 0;
            cumulativeDistance += point->distance;
            sampleDistance += point->distance;
            if (!overDistance) {
                time = point->time.toMSecsSinceEpoch();
                if (i > 0) {
                    dt = time - previousTime;
                    elapsed += quint64(dt);
                }
                previousTime = time;
            }
            if (i > 0)
                sampleClimb += altitude - previousAltitude;
            previousAltitude = altitude;
            if (cursor >= threshold) {
                if (index >= count) {
                    qCWarning(lcMedia) << "TrackChart index overflow: " << index << " size: " << count;
                    break;
                }
                if (overDistance)
                    elapsed = elapsedBeforeSegment + (quint64(point->time.toMSecsSinceEpoch()) - segmentStart);
                const qint64 sampleTime = qint64(elapsed - elapsedAtSample);
                const double x = overDistance ? units->convertKilometersToLongDistance(cumulativeDistance / 1000)
                                              : double(qint64(elapsed)) - shift;
                m_altitudePoints[index] = QPointF(x, units->convertMetersToShortDistance(altitude));
                // No time since the last sample (always so for the first) counts as standing still.
                const double speed =
                    sampleTime > 0
                        ? units->convertKilometersToLongDistance((sampleDistance / 1000) / (sampleTime / MS_PER_HOUR))
                        : 0.0;
                m_speedPoints[index] = QPointF(x, speed);
                // Neither distance nor climb since the last sample is level ground, not 0/0.
                const double path = std::sqrt(sampleDistance * sampleDistance + sampleClimb * sampleClimb);
                m_slopePoints[index] = QPointF(x, path > 0 ? 100 * sampleClimb / path : 0.0);
                ++index;
                threshold += step;
                elapsedAtSample = elapsed;
                sampleDistance = 0;
                sampleClimb = 0;
            }
            if (overDistance)
                cursor += point->distance;
            else if (i > 0)
                cursor += double(dt);
        }
        if (overDistance)
            elapsedBeforeSegment += quint64(points.last()->time.toMSecsSinceEpoch()) - segmentStart;
    }
    if (m_altitudePoints.size() > index) {
        m_altitudePoints.resize(index);
        m_speedPoints.resize(index);
        m_slopePoints.resize(index);
    }
}

void ChartManager::handleClose(int windowId)
{
    emit aboutToClose();
    emit requestCurrentSubViewClose(windowId);
}

void ChartManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    Q_UNUSED(symbols)
    MenuInfoItem *close = bottomMenus()->createItem(translator->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, this, [this]() { handleClose(windowId()); });
    MenuInfoItem *options =
        bottomMenus()->createItem(translator->strOptions(), QString(), true, MenuInfoItem::MT_Button);
    connect(options, &MenuInfoItem::triggered, this, &ChartManager::showOptions);
}

void ChartManager::showOptions()
{
    const Translator *texts = Translator::instance();
    auto *fields = new GenericFieldList(this);

    auto *xAxis = new ComboBoxField(texts->strXAxis());
    xAxis->rows()->append(new KeyValueItem(texts->strDistance(), int(X_Distance)));
    xAxis->rows()->append(new KeyValueItem(texts->strTime(), int(X_Time)));
    if (m_globalSettings)
        xAxis->set_currentIndex(xAxis->rows()->indexOfValue(int(m_globalSettings->chartXAxisMode())));
    fields->append(xAxis);

    auto *yAxis = new ComboBoxField(texts->strYAxis());
    yAxis->rows()->append(new KeyValueItem(texts->strAltitude(), int(Y_Altitude)));
    yAxis->rows()->append(new KeyValueItem(texts->strSpeed(), int(Y_Speed)));
    yAxis->rows()->append(new KeyValueItem(texts->strSlope(), int(Y_Slope)));
    if (m_globalSettings)
        yAxis->set_currentIndex(yAxis->rows()->indexOfValue(int(m_globalSettings->chartYAxisMode())));
    fields->append(yAxis);

    connect(fields, &GenericFieldList::save, this, [this, fields, xAxis, yAxis]() {
        if (m_globalSettings) {
            // A combo without a current row leaves its setting as it is.
            if (const KeyValueItem *row = xAxis->currentItem()) {
                m_globalSettings->set_chartXAxisMode(
                    enumValue(row->value().toInt(), m_globalSettings->chartXAxisMode()));
            }
            if (const KeyValueItem *row = yAxis->currentItem()) {
                m_globalSettings->set_chartYAxisMode(
                    enumValue(row->value().toInt(), m_globalSettings->chartYAxisMode()));
            }
        }
        emit requestChartRedraw();
        emit fields->editingFinished();
        fields->deleteLater();
    });
    connect(fields, &GenericFieldList::cancel, this, [fields]() {
        emit fields->editingFinished();
        fields->deleteLater();
    });
    emit showFieldEditDialog(texts->strOptions(), fields, true);
}

#include "moc_chartmanager.cpp"
