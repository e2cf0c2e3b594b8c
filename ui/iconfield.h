#pragma once

#include <QString>

#include "ui/genericfield.h"

class IconPickerObject;

/// The icon image of `width` x `height` (aspect ratio kept); a `changeable` icon opens the icon
/// picker through requestIconPicker().
class IconField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(int width READ width NOTIFY widthChanged)
    Q_PROPERTY(int height READ height NOTIFY heightChanged)
    Q_PROPERTY(bool changeable READ changeable NOTIFY changeableChanged)

public:
    IconField(const QString &label, const QString &icon, QObject *parent = nullptr);
    ~IconField() override;

    QString icon() const { return m_icon; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool changeable() const { return m_changeable; }

    /// Creates an icon request (child of this field) preset with the current icon and emits
    /// showIconPicker() with it. A non-empty answer becomes the icon; the request is deleted
    /// later in every case.
    Q_INVOKABLE void requestIconPicker();

public slots:
    bool update_icon(const QString &icon);
    bool update_width(int width);
    bool update_height(int height);
    bool update_changeable(bool changeable);

signals:
    void iconChanged(const QString &icon);
    void widthChanged(int width);
    void heightChanged(int height);
    void changeableChanged(bool changeable);
    void showIconPicker(IconPickerObject *info);

private:
    QString m_icon;
    int m_width = 40;
    int m_height = 40;
    bool m_changeable = false;
};
