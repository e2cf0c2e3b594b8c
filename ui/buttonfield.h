#pragma once

#include <QString>
#include <QVariantMap>

#include "ui/genericfield.h"

/// A button; the view emits clicked() when it is pressed. `iconData` is kept for the view and not filled by any
/// builder.
class ButtonField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap iconData READ iconData NOTIFY iconDataChanged)
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY buttonWidthChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged)

public:
    explicit ButtonField(const QString &label, QObject *parent = nullptr);
    ~ButtonField() override;

    QVariantMap iconData() const { return m_iconData; }
    int buttonWidth() const { return m_buttonWidth; }
    bool highlighted() const { return m_highlighted; }

public slots:
    bool update_iconData(const QVariantMap &iconData);
    bool update_buttonWidth(int buttonWidth);
    bool update_highlighted(bool highlighted);

signals:
    void iconDataChanged(const QVariantMap &iconData);
    void buttonWidthChanged(int buttonWidth);
    void highlightedChanged(bool highlighted);
    void clicked();

private:
    QVariantMap m_iconData;
    int m_buttonWidth;
    bool m_highlighted;
};
