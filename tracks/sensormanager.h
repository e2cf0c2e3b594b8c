#pragma once

#include <QObject>
#include <QString>

class LiveTrackingManager;

/// Positions, compass and track recording from the position sources. Created and owned by
/// the track manager. GUI thread only.
class SensorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isTracking READ isTracking NOTIFY isTrackingChanged)

public:
    SensorManager(LiveTrackingManager *liveTrackingManager, QObject *parent = nullptr);
    ~SensorManager() override;

    /// Whether position tracking runs.
    bool isTracking() const { return m_isTracking; }

    /// Tells the current position source that the application became active or inactive.
    void setApplicationActive(bool active);

public slots:
    bool update_isTracking(bool isTracking);

signals:
    void isTrackingChanged(bool isTracking);
    /// An error text for the user.
    void showErrorMessage(QString message);

private:
    LiveTrackingManager *m_liveTrackingManager;
    bool m_isTracking = false;
};
