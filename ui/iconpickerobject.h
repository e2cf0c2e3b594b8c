#pragma once

#include <QObject>
#include <QString>

/// The request object of the icon picker page: `selectedIcon` is the icon that is current when
/// the page opens; the page emits finished() with the chosen icon (a file path or a "qrc" URL),
/// or with an empty text when nothing was chosen. The requester deletes it later.
class IconPickerObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedIcon READ selectedIcon NOTIFY selectedIconChanged)

public:
    explicit IconPickerObject(const QString &selectedIcon, QObject *parent = nullptr);
    ~IconPickerObject() override;

    QString selectedIcon() const { return m_selectedIcon; }

public slots:
    bool update_selectedIcon(const QString &selectedIcon);

signals:
    void selectedIconChanged(const QString &selectedIcon);
    void finished(const QString &newIcon);

private:
    QString m_selectedIcon;
};
