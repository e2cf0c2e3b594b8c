#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPath>
#include <QObject>
#include <QString>

/// One other device whose positions a polling live-tracking service shows: known by the id the
/// polling address gives it (userId: "id" is no role name a QML delegate could use), shown with its name at its last coordinate, with the time of that
/// position (invalid when the reply had none) and, while the service keeps paths, the
/// coordinates it has been seen at, oldest first.
class LiveTrackingUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate NOTIFY coordinateChanged)
    Q_PROPERTY(QDateTime time READ time NOTIFY timeChanged)
    Q_PROPERTY(QGeoPath path READ path NOTIFY pathChanged)

public:
    explicit LiveTrackingUser(QObject *parent = nullptr);
    ~LiveTrackingUser() override;

    QString userId() const { return m_userId; }
    QString name() const { return m_name; }
    QGeoCoordinate coordinate() const { return m_coordinate; }
    QDateTime time() const { return m_time; }
    QGeoPath path() const { return m_path; }

public slots:
    bool update_userId(const QString &userId);
    bool update_name(const QString &name);
    bool update_coordinate(const QGeoCoordinate &coordinate);
    bool update_time(const QDateTime &time);
    bool update_path(const QGeoPath &path);

signals:
    void userIdChanged(QString userId);
    void nameChanged(QString name);
    void coordinateChanged(QGeoCoordinate coordinate);
    void timeChanged(QDateTime time);
    void pathChanged(QGeoPath path);

private:
    QString m_userId;
    QString m_name;
    QGeoCoordinate m_coordinate;
    QDateTime m_time;
    QGeoPath m_path;
};
