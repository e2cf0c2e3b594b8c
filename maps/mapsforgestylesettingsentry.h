#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"

/// One overlay of a style-menu layer as a row of the index-based choice: its id (key), its
/// title (value) and whether it is drawn (checked). `overlays` is kept for the row's shape and
/// stays null in the rows the style settings make.
class MapsforgeStyleSettingsEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE set_key NOTIFY keyChanged)
    Q_PROPERTY(QString value READ value WRITE set_value NOTIFY valueChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)
    Q_PROPERTY(
        QSharedPointer<MFXmlRenderThemeStyleLayer> overlays READ overlays WRITE set_overlays NOTIFY overlaysChanged)

public:
    explicit MapsforgeStyleSettingsEntry(QObject *parent = nullptr);
    ~MapsforgeStyleSettingsEntry() override;

    QString key() const { return m_key; }
    QString value() const { return m_value; }
    bool checked() const { return m_checked; }
    QSharedPointer<MFXmlRenderThemeStyleLayer> overlays() const { return m_overlays; }

public slots:
    bool set_key(const QString &key);
    bool set_value(const QString &value);
    bool set_checked(bool checked);
    bool set_overlays(const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlays);

signals:
    void keyChanged(const QString &key);
    void valueChanged(const QString &value);
    void checkedChanged(bool checked);
    void overlaysChanged(const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlays);

private:
    QString m_key;
    QString m_value;
    bool m_checked = false;
    QSharedPointer<MFXmlRenderThemeStyleLayer> m_overlays;
};
