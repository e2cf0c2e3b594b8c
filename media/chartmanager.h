#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QtCharts/QAbstractSeries>

#include "app/abstractmanager.h"
#include "media/chartaxisinformation.h"
#include "settings/chartconstants.h"

class Track;

/// The manager behind the chart page of one track: altitude, speed or slope over the
/// distance travelled or the time elapsed. QML creates one per page, sets appManager (which
/// registers the manager there, so that its options form reaches QML), windowId and track,
/// and asks for the series whenever the chart must be drawn.
///
/// Each updateChartDataSeries samples the track afresh into at most one point per two pixels
/// of chart width and fills all three point vectors in one pass; the setting chartYAxisMode
/// only selects which of them reaches the series, chartXAxisMode what x means. A track that
/// does not qualify (fewer than four points, no length or no duration) leaves the vectors as
/// they were. The track and the application manager are not owned; a track destroyed while
/// set counts as none. GUI thread only.
class ChartManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track WRITE set_track NOTIFY trackChanged)
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)

public:
    /// The x axis modes of the setting chartXAxisMode, for QML (same values as the setting's).
    enum XAxisMode : int {
        X_Distance = ChartConstants::X_Distance,
        X_Time = ChartConstants::X_Time
    };
    Q_ENUM(XAxisMode)

    /// The y axis modes of the setting chartYAxisMode, for QML (same values as the setting's).
    enum YAxisMode : int {
        Y_Altitude = ChartConstants::Y_Altitude,
        Y_Speed = ChartConstants::Y_Speed,
        Y_Slope = ChartConstants::Y_Slope
    };
    Q_ENUM(YAxisMode)

    explicit ChartManager(QObject *parent = nullptr);
    ~ChartManager() override;

    Track *track() const { return m_track; }
    AbstractManager *appManager() const { return m_appManager; }

    /// Samples the track for a chart `width` pixels wide, replaces every point of `series` (an
    /// XY series) with those of the current y mode and returns their ranges. A null or non-XY
    /// series, a width of 0 or less or no track returns all zeros and leaves the series alone.
    /// In time mode x is the elapsed time in milliseconds minus the local zone's offset at the
    /// epoch, and maxX is minX plus the track's duration. `seriesIndex` is not used.
    Q_INVOKABLE ChartAxisInformation updateChartDataSeries(QtCharts::QAbstractSeries *series, int seriesIndex,
                                                           int width);
    /// The local date-time `duration` milliseconds after the epoch, for the time axis.
    Q_INVOKABLE QDateTime convertDurationToUTCDateTime(qlonglong duration) const;
    /// Emits aboutToClose, then asks for the window's current sub view to be closed.
    Q_INVOKABLE void handleClose(int windowId) override;

    /// The offset of the local zone from UTC at the epoch, in milliseconds: subtracted from the
    /// elapsed time, it makes a local-time axis read the elapsed time from 00:00.
    static qint64 timeShift();

    /// The samples of the last qualifying computation; always the same length.
    const QVector<QPointF> &altitudePoints() const { return m_altitudePoints; }
    const QVector<QPointF> &speedPoints() const { return m_speedPoints; }
    const QVector<QPointF> &slopePoints() const { return m_slopePoints; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false.
    bool set_track(Track *track);
    bool set_appManager(AbstractManager *appManager);
    /// Asks for the options form: the two axis modes as combo boxes. Saving writes both
    /// settings (a combo without a current row leaves its setting) and asks for a redraw;
    /// cancelling writes nothing.
    void showOptions();

signals:
    void trackChanged(Track *track);
    void appManagerChanged(AbstractManager *appManager);
    void requestChartRedraw();
    void aboutToClose();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void computeSamples(int width, XAxisMode xMode);

    QPointer<Track> m_track;
    QPointer<AbstractManager> m_appManager;
    QVector<QPointF> m_altitudePoints;
    QVector<QPointF> m_slopePoints;
    QVector<QPointF> m_speedPoints;
};
