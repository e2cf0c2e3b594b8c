#pragma once

#include <QObject>
#include <QString>

/// One other device whose positions a polling live-tracking service shows, known by its name.
class LiveTrackingUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit LiveTrackingUser(QObject *parent = nullptr);
    ~LiveTrackingUser() override;

    QString name() const { return m_name; }

public slots:
    bool update_name(const QString &name);

signals:
    void nameChanged(QString name);

private:
    QString m_name;
};
