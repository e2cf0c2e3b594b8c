#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "search/abstractroutingprovider.h"

class QKDTree;
class RoutingKDTreeNode;
class Track;
class TrackPoint;

/// Guidance along a stored track: at most once a second it takes a position and announces,
/// by speech or by a sound file, a waypoint of the track that is near, leaving the route range
/// (a band of distances from the track), and a turn ahead (found in the track's geometry, or
/// one of the instructions a route search stored with it).
///
/// Three k-d trees (waypoints, inner track points, turns) answer the nearest-node questions;
/// startRouting() rebuilds them from the track. The point and turn trees and the guided points
/// refer to the track's points without owning them: the provider follows the track it was
/// started on and drops that data the moment a point goes (a point removed, the path reloaded,
/// the points unloaded, the track deleted). While routing it then rebuilds them from the
/// track's current points, or stops when the track is gone. The waypoint tree keeps its alert
/// counts: its nodes hold the waypoints through guarded pointers.
///
/// Life: made by the track manager (or by storage through createInstance()), initialize()
/// creates the trees. GUI thread only.
class TrackRoutingProvider : public AbstractRoutingProvider
{
    Q_OBJECT

public:
    /// Milliseconds since the epoch; the time of evaluations and of route-range alerts.
    using Clock = std::function<qint64()>;

    /// Positions closer together in time are not evaluated.
    static constexpr qint64 EVALUATION_INTERVAL_MS = 1000;
    /// Geometric turns closer than this to the turn before are not turns of their own.
    static constexpr double MIN_TURN_SPACING_METRES = 50.0;
    /// The alert distance of a stored instruction is at least this.
    static constexpr double MIN_INSTRUCTION_ALERT_METRES = 50.0;
    /// Longer stored texts are not taken.
    static constexpr int MAX_STORED_TEXT_LENGTH = 1000;

    explicit TrackRoutingProvider(QObject *parent = nullptr);
    ~TrackRoutingProvider() override;

    void loadFromMap(const QVariantMap &map) override;
    QVariantMap toMap() override;
    AbstractDatabaseStorageItem *createInstance() override;
    void initialize() override;

    /// The clock of the throttle and the route-range interval (QDateTime's by default).
    void setClock(Clock clock);

    bool waypointAlerts() const { return m_waypointAlerts; }
    void setWaypointAlerts(bool on) { m_waypointAlerts = on; }
    int waypointDistance() const { return m_waypointDistance; }
    void setWaypointDistance(int metres) { m_waypointDistance = metres; }
    int waypointMaxCount() const { return m_waypointMaxCount; }
    void setWaypointMaxCount(int count) { m_waypointMaxCount = count; }
    QString waypointText() const { return m_waypointText; }
    void setWaypointText(const QString &text) { m_waypointText = text; }
    bool waypointUseSound() const { return m_waypointUseSound; }
    void setWaypointUseSound(bool on) { m_waypointUseSound = on; }
    QString waypointSoundFile() const { return m_waypointSoundFile; }
    void setWaypointSoundFile(const QString &path) { m_waypointSoundFile = path; }

    bool corridorAlerts() const { return m_corridorAlerts; }
    void setCorridorAlerts(bool on) { m_corridorAlerts = on; }
    QString corridorText() const { return m_corridorText; }
    void setCorridorText(const QString &text) { m_corridorText = text; }
    bool corridorUseSound() const { return m_corridorUseSound; }
    void setCorridorUseSound(bool on) { m_corridorUseSound = on; }
    QString corridorSoundFile() const { return m_corridorSoundFile; }
    void setCorridorSoundFile(const QString &path) { m_corridorSoundFile = path; }
    int corridorAlertInterval() const { return m_corridorAlertInterval; }
    void setCorridorAlertInterval(int seconds) { m_corridorAlertInterval = seconds; }
    int corridorFrom() const { return m_corridorFrom; }
    void setCorridorFrom(int metres) { m_corridorFrom = metres; }
    int corridorTo() const { return m_corridorTo; }
    void setCorridorTo(int metres) { m_corridorTo = metres; }

    bool turnAlerts() const { return m_turnAlerts; }
    void setTurnAlerts(bool on) { m_turnAlerts = on; }
    bool turnUseSound() const { return m_turnUseSound; }
    void setTurnUseSound(bool on) { m_turnUseSound = on; }
    QString turnTextLeft() const { return m_turnTextLeft; }
    void setTurnTextLeft(const QString &text) { m_turnTextLeft = text; }
    QString turnTextRight() const { return m_turnTextRight; }
    void setTurnTextRight(const QString &text) { m_turnTextRight = text; }
    QString turnSoundFileLeft() const { return m_turnSoundFileLeft; }
    void setTurnSoundFileLeft(const QString &path) { m_turnSoundFileLeft = path; }
    QString turnSoundFileRight() const { return m_turnSoundFileRight; }
    void setTurnSoundFileRight(const QString &path) { m_turnSoundFileRight = path; }
    int turnAlertDistance() const { return m_turnAlertDistance; }
    void setTurnAlertDistance(int metres) { m_turnAlertDistance = metres; }
    int turnAngle() const { return m_turnAngle; }
    void setTurnAngle(int degrees) { m_turnAngle = degrees; }

    /// Turns come from the track's stored instructions instead of its geometry (not stored).
    bool useRouteInstructions() const { return m_useRouteInstructions; }
    void setUseRouteInstructions(bool on) { m_useRouteInstructions = on; }

    /// Asks the user, through manager's dialog requests, for a sound: recorded on the spot or
    /// picked from a file. The chosen path goes to callback; a cancelled question calls
    /// nothing. The list selection and the recorder request are children of the provider.
    void selectSoundFile(const std::function<void(const QString &)> &callback, AbstractManager *manager);

    /// What the last start built: nodes of each tree, the guided points.
    int waypointNodeCount() const;
    int trackPointNodeCount() const;
    int turnNodeCount() const;
    int guidedPointCount() const { return m_guidedPoints.size(); }
    /// The positions of the turns found at the last start, in the order of guidance.
    QList<QGeoCoordinate> turnPositions() const { return m_turnPositions; }

public slots:
    /// Rebuilds the trees from the guided track and starts guidance; without a track it stays
    /// stopped.
    void startRouting() override;
    void stopRouting() override;

protected:
    void handlePosition(const QGeoCoordinate &position, double heading) override;
    void fillSettingFields(GenericFieldList *fields, Translator *translator, AbstractManager *manager) override;
    void handleTrackChanged() override;

private:
    void resetDefaults();
    void buildPointData(Track *track);
    void dropPointData();
    void watchPointsOf(Track *track);
    void onPointsChanged();
    void checkWaypoints(const QGeoCoordinate &position);
    void checkCorridor(const QGeoCoordinate &position);
    void checkTurns(const QGeoCoordinate &position);
    double distanceAlongTrack(const QGeoCoordinate &position, int fromIndex, const TrackPoint *fromPoint,
                              const TrackPoint *turnPoint) const;
    QString readStoredText(const QVariantMap &map, const QString &key, const QString &fallback) const;
    QString readStoredSoundFile(const QVariantMap &map, const QString &key, const QString &current) const;

    bool m_waypointAlerts = true;
    int m_waypointDistance = 200;
    int m_waypointMaxCount = 1;
    QString m_waypointText;
    bool m_waypointUseSound = false;
    QString m_waypointSoundFile;
    bool m_corridorAlerts = true;
    QString m_corridorText;
    bool m_corridorUseSound = false;
    QString m_corridorSoundFile;
    int m_corridorAlertInterval = 10;
    int m_corridorFrom = 100;
    int m_corridorTo = 1000;
    bool m_turnAlerts = false;
    bool m_turnUseSound = false;
    QString m_turnTextLeft;
    QString m_turnTextRight;
    QString m_turnSoundFileLeft;
    QString m_turnSoundFileRight;
    int m_turnAlertDistance = 200;
    int m_turnAngle = 45;

    bool m_useRouteInstructions = false;
    std::unique_ptr<QKDTree> m_waypointTree;
    std::unique_ptr<QKDTree> m_trackPointTree;
    std::unique_ptr<QKDTree> m_turnTree;
    qint64 m_lastCorridorAlert = 0;
    qint64 m_lastEvaluation = 0;
    QList<TrackPoint *> m_guidedPoints;
    // Whether m_guidedPoints run against the order of the track (a reversed track).
    bool m_guidedReversed = false;
    QList<QGeoCoordinate> m_turnPositions;
    const RoutingKDTreeNode *m_lastAnnouncedTurn = nullptr;

    Clock m_clock;
    // The track whose points the point data refers to, and the connections that drop it.
    QPointer<Track> m_pointsTrack;
    QList<QMetaObject::Connection> m_pointsConnections;
};
