#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "tracks/trackpoint.h"

/// One uninterrupted run of points of a track, with its own name, description, colour
/// (invalid when it has none of its own), row id and statistics computed from its points.
///
/// Ownership: the segment owns the points of its list and deletes them with itself. The
/// statistics hold what the last updateStatistics (or an update_ slot) stored; changing
/// the point list recomputes nothing and emits nothing.
class TrackSegment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float distance READ distance NOTIFY distanceChanged)
    Q_PROPERTY(QDateTime time READ time NOTIFY timeChanged)
    Q_PROPERTY(qlonglong duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(float avg_speed READ avg_speed NOTIFY avg_speedChanged)
    Q_PROPERTY(float ascent READ ascent NOTIFY ascentChanged)
    Q_PROPERTY(float descent READ descent NOTIFY descentChanged)
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    TrackSegment(float distance = 0.0f, const QDateTime &time = QDateTime(), qlonglong duration = 0,
                 const QString &name = QString(), const QString &description = QString(), float avg_speed = 0.0f,
                 float ascent = 0.0f, float descent = 0.0f, qlonglong dbRowId = -1, QObject *parent = nullptr);
    ~TrackSegment() override;

    float distance() const { return m_distance; }
    QDateTime time() const { return m_time; }
    qlonglong duration() const { return m_duration; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    float avg_speed() const { return m_avg_speed; }
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }
    qlonglong dbRowId() const { return m_dbRowId; }
    QColor color() const { return m_color; }

    /// The points in order; the segment owns them.
    QList<TrackPoint *> &points() { return m_points; }
    const QList<TrackPoint *> &points() const { return m_points; }

    /// Recomputes time, duration, distance, ascent, descent and average speed from the
    /// points, without change signals. The average speed is 0 while the duration is 0.
    void updateStatistics();
    /// A new parentless copy with copies of every point; row ids kept only when asked.
    TrackSegment *clone(bool keepDbRowIds) const;
    /// The points after each step of at least minDistance metres and minAltitudeDifference
    /// metres of height; the pointers are those of the given list.
    static QList<TrackPoint *> filterPointsByElevationStep(const QList<TrackPoint *> &points, double minDistance,
                                                           double minAltitudeDifference);

public slots:
    bool update_distance(float distance);
    bool update_time(const QDateTime &time);
    bool update_duration(qlonglong duration);
    bool update_name(const QString &name);
    bool update_description(const QString &description);
    bool update_avg_speed(float avg_speed);
    bool update_ascent(float ascent);
    bool update_descent(float descent);
    bool update_dbRowId(qlonglong dbRowId);
    bool update_color(const QColor &color);

signals:
    void distanceChanged(float distance);
    void timeChanged(const QDateTime &time);
    void durationChanged(qlonglong duration);
    void nameChanged(const QString &name);
    void descriptionChanged(const QString &description);
    void avg_speedChanged(float avg_speed);
    void ascentChanged(float ascent);
    void descentChanged(float descent);
    void dbRowIdChanged(qlonglong dbRowId);
    void colorChanged(const QColor &color);

private:
    float m_distance = 0.0f;
    QDateTime m_time;
    qlonglong m_duration = 0;
    QString m_name;
    QString m_description;
    float m_avg_speed = 0.0f;
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    qlonglong m_dbRowId = -1;
    QColor m_color;
    QList<TrackPoint *> m_points;
};
