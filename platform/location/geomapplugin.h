#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

/// QML declaration of a tiled-map plugin to use: its name and its parameters.
///
///     GeoMapPlugin { id: mainMapPlugin; name: "genericonlinemap"; parameters: ({"mapId": "main"}) }
///
/// A GeoMap given this object asks GeoServiceRegistry for an engine of that name with
/// these parameters. Changes after a map took its engine do not affect that engine.
class GeoMapPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariantMap parameters READ parameters WRITE setParameters NOTIFY parametersChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY nameChanged)
public:
    explicit GeoMapPlugin(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QVariantMap parameters() const { return m_parameters; }
    void setParameters(const QVariantMap &parameters);
    /// True when a plugin of this name is registered.
    bool isAvailable() const;

signals:
    void nameChanged(const QString &name);
    void parametersChanged(const QVariantMap &parameters);

private:
    QString m_name;
    QVariantMap m_parameters;
};
