#pragma once

#include <QColor>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPath>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "search/routinginstruction.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "waypoints/trackwaypointlist.h"

/// One track: descriptive data, line style, totals, segments with their points, waypoints,
/// the routing instructions of a route, two flags for following it and its state on the
/// map. Tracks listed from the database have no segments or waypoints until their details
/// are loaded (trackPointsLoaded, waypointsLoaded).
///
/// The point index numbers the points of all segments from 0, in segment order and then
/// point order. Ownership: the track owns its segment list, its waypoint list and its
/// drawing indicator; replacing one through its update_ slot neither deletes the old one
/// nor adopts the new one.
class Track : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE set_name NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE set_description NOTIFY descriptionChanged)
    Q_PROPERTY(QDateTime time READ time WRITE set_time NOTIFY timeChanged)
    Q_PROPERTY(qlonglong duration READ duration WRITE set_duration NOTIFY durationChanged)
    Q_PROPERTY(float distance READ distance WRITE set_distance NOTIFY distanceChanged)
    Q_PROPERTY(qlonglong cat_activity_id READ cat_activity_id WRITE set_cat_activity_id NOTIFY cat_activity_idChanged)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)
    Q_PROPERTY(int line_width READ line_width WRITE set_line_width NOTIFY line_widthChanged)
    Q_PROPERTY(float opacity READ opacity WRITE set_opacity NOTIFY opacityChanged)
    Q_PROPERTY(QString texture READ texture WRITE set_texture NOTIFY textureChanged)
    Q_PROPERTY(qlonglong dbRowId READ dbRowId WRITE set_dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(bool customStyling READ customStyling WRITE set_customStyling NOTIFY customStylingChanged)
    Q_PROPERTY(qlonglong folderId READ folderId WRITE set_folderId NOTIFY folderIdChanged)
    Q_PROPERTY(bool reverse READ reverse WRITE set_reverse NOTIFY reverseChanged)
    Q_PROPERTY(QGeoCoordinate routeStartPosition READ routeStartPosition WRITE set_routeStartPosition NOTIFY
                   routeStartPositionChanged)
    Q_PROPERTY(TrackSegmentList *trackSegments READ trackSegments NOTIFY trackSegmentsChanged)
    Q_PROPERTY(TrackWaypointList *waypointsSource READ waypointsSource NOTIFY waypointsSourceChanged)
    Q_PROPERTY(bool waypointsLoaded READ waypointsLoaded NOTIFY waypointsLoadedChanged)
    Q_PROPERTY(bool trackPointsLoaded READ trackPointsLoaded NOTIFY trackPointsLoadedChanged)
    Q_PROPERTY(Track::LoadedType loadedInMapType READ loadedInMapType NOTIFY loadedInMapTypeChanged)
    Q_PROPERTY(
        TrackDrawingIndicatorInfo *drawingIndicatorInfo READ drawingIndicatorInfo NOTIFY drawingIndicatorInfoChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)
    Q_PROPERTY(int preferredZIndex READ preferredZIndex WRITE set_preferredZIndex NOTIFY preferredZIndexChanged)

public:
    enum LoadedType {
        LT_Unloaded = 0,
        LT_Track = 1,
        LT_Route = 2,
        LT_TrackEditing = 3,
        LT_TrackRecording = 4,
    };
    Q_ENUM(LoadedType)

    Track(const QDateTime &time, const QString &name, const QString &description, qlonglong duration, float distance,
          qlonglong cat_activity_id, const QColor &color = QColor(), int line_width = 4, float opacity = 1.0f,
          const QString &texture = QString(), qlonglong dbRowId = -1, QObject *parent = nullptr);
    ~Track() override;

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QDateTime time() const { return m_time; }
    qlonglong duration() const { return m_duration; }
    float distance() const { return m_distance; }
    qlonglong cat_activity_id() const { return m_cat_activity_id; }
    QColor color() const { return m_color; }
    int line_width() const { return m_line_width; }
    float opacity() const { return m_opacity; }
    QString texture() const { return m_texture; }
    qlonglong dbRowId() const { return m_dbRowId; }
    bool customStyling() const { return m_customStyling; }
    qlonglong folderId() const { return m_folderId; }
    bool reverse() const { return m_reverse; }
    QGeoCoordinate routeStartPosition() const { return m_routeStartPosition; }
    TrackSegmentList *trackSegments() const { return m_trackSegments; }
    TrackWaypointList *waypointsSource() const { return m_waypointsSource; }
    bool waypointsLoaded() const { return m_waypointsLoaded; }
    bool trackPointsLoaded() const { return m_trackPointsLoaded; }
    Track::LoadedType loadedInMapType() const { return m_loadedInMapType; }
    TrackDrawingIndicatorInfo *drawingIndicatorInfo() const { return m_drawingIndicatorInfo; }
    bool checked() const { return m_checked; }
    int preferredZIndex() const { return m_preferredZIndex; }

    Q_INVOKABLE TrackPoint *getTrackStart() const;
    Q_INVOKABLE QGeoShape getTrackViewport() const;
    Q_INVOKABLE QGeoPath getGeoPath() const;
    Q_INVOKABLE QList<TrackPoint *> getAllPoints() const;
    Q_INVOKABLE int getIndexForTrackPoint(TrackPoint *point) const;
    Q_INVOKABLE TrackPoint *getTrackPointAtIndex(int index) const;

    int getTrackPointCount() const;
    /// Sums the segments' durations and distances (recomputing each first when asked) and
    /// emits distanceChanged and durationChanged whether or not they changed.
    void updateStatistics(bool recalculateSegments);
    /// Sets every point's distance from the previous point of its segment (0 for the first).
    void updatePointDistances();
    void unloadData();
    void setDrawingIndicatorIndex(int index);
    void selectNextPoint();
    void selectPreviousPoint();

    /// {"reverse": bool, "rpos": QGeoCoordinate}
    QVariantMap getFlagsAsMap() const;
    void setFlagsFromMap(const QVariantMap &map);
    /// {"ri": list of RoutingInstruction}
    QVariantMap getRoutingInstructionsAsMap() const;
    void setRoutingInstructionsFromMap(const QVariantMap &map);
    QList<RoutingInstruction> &getRoutingInstructions() { return m_routingInstructions; }
    void setRoutingInstructions(const QList<RoutingInstruction> &instructions);
    void addRoutingInstruction(const RoutingInstruction &instruction);
    void clearRoutingInstructions();
    TrackSegment *getSegmentForPoint(TrackPoint *point) const;
    Track *clone(bool keepDbRowIds) const;

public slots:
    bool set_name(const QString &name);
    bool set_description(const QString &description);
    bool set_time(const QDateTime &time);
    bool set_duration(qlonglong duration);
    bool set_distance(float distance);
    bool set_cat_activity_id(qlonglong cat_activity_id);
    bool set_color(const QColor &color);
    bool set_line_width(int line_width);
    bool set_opacity(float opacity);
    bool set_texture(const QString &texture);
    bool set_dbRowId(qlonglong dbRowId);
    bool set_customStyling(bool customStyling);
    bool set_folderId(qlonglong folderId);
    bool set_reverse(bool reverse);
    bool set_routeStartPosition(const QGeoCoordinate &routeStartPosition);
    bool update_trackSegments(TrackSegmentList *trackSegments);
    bool update_waypointsSource(TrackWaypointList *waypointsSource);
    bool update_waypointsLoaded(bool waypointsLoaded);
    bool update_trackPointsLoaded(bool trackPointsLoaded);
    bool update_loadedInMapType(Track::LoadedType loadedInMapType);
    bool update_drawingIndicatorInfo(TrackDrawingIndicatorInfo *drawingIndicatorInfo);
    bool set_checked(bool checked);
    bool set_preferredZIndex(int preferredZIndex);

signals:
    void nameChanged(const QString &name);
    void descriptionChanged(const QString &description);
    void timeChanged(const QDateTime &time);
    void durationChanged(qlonglong duration);
    void distanceChanged(float distance);
    void cat_activity_idChanged(qlonglong cat_activity_id);
    void colorChanged(const QColor &color);
    void line_widthChanged(int line_width);
    void opacityChanged(float opacity);
    void textureChanged(const QString &texture);
    void dbRowIdChanged(qlonglong dbRowId);
    void customStylingChanged(bool customStyling);
    void folderIdChanged(qlonglong folderId);
    void reverseChanged(bool reverse);
    void routeStartPositionChanged(const QGeoCoordinate &routeStartPosition);
    void trackSegmentsChanged(TrackSegmentList *trackSegments);
    void waypointsSourceChanged(TrackWaypointList *waypointsSource);
    void waypointsLoadedChanged(bool waypointsLoaded);
    void trackPointsLoadedChanged(bool trackPointsLoaded);
    void loadedInMapTypeChanged(Track::LoadedType loadedInMapType);
    void drawingIndicatorInfoChanged(TrackDrawingIndicatorInfo *drawingIndicatorInfo);
    void checkedChanged(bool checked);
    void preferredZIndexChanged(int preferredZIndex);
    void removeFromLoadedTrack();
    void trackPointAdded(const QGeoCoordinate &position, int index);
    void trackPointRemoved(int index);
    void trackPointUpdated(const QGeoCoordinate &position, int index);
    void trackReloadPath();
    void elevationDataUpdated();

private:
    QString m_name;
    QString m_description;
    QDateTime m_time;
    qlonglong m_duration = 0;
    float m_distance = 0.0f;
    qlonglong m_cat_activity_id = 0;
    QColor m_color;
    int m_line_width = 4;
    float m_opacity = 1.0f;
    QString m_texture;
    qlonglong m_dbRowId = -1;
    bool m_customStyling = false;
    qlonglong m_folderId = -1;
    bool m_reverse = false;
    QGeoCoordinate m_routeStartPosition;
    TrackSegmentList *m_trackSegments = nullptr;
    TrackWaypointList *m_waypointsSource = nullptr;
    bool m_waypointsLoaded = false;
    bool m_trackPointsLoaded = false;
    Track::LoadedType m_loadedInMapType = LT_Unloaded;
    TrackDrawingIndicatorInfo *m_drawingIndicatorInfo = nullptr;
    bool m_checked = false;
    int m_preferredZIndex = 0;
    QList<RoutingInstruction> m_routingInstructions;
};
