#pragma once

#include <QObject>
#include <QString>

#include "ui/comboboxfield.h"

/// A combo box over `ptrModel` (a list model the builder owns elsewhere, not this field) with a
/// button showing `buttonText` beside it; the view emits buttonClicked() when it is pressed.
/// `currentIndex` counts rows of `ptrModel`.
class ComboboxButtonField : public ComboBoxField
{
    Q_OBJECT
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QObject *ptrModel READ ptrModel NOTIFY ptrModelChanged)

public:
    ComboboxButtonField(const QString &label, const QString &buttonText, QObject *parent = nullptr);
    ~ComboboxButtonField() override;

    QString buttonText() const { return m_buttonText; }
    QObject *ptrModel() const { return m_ptrModel; }

public slots:
    bool update_buttonText(const QString &buttonText);
    bool update_ptrModel(QObject *ptrModel);

signals:
    void buttonTextChanged(const QString &buttonText);
    void ptrModelChanged(QObject *ptrModel);
    void buttonClicked();

private:
    QString m_buttonText;
    QObject *m_ptrModel = nullptr;
};
