#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A check box.
class CheckboxField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)

public:
    CheckboxField(const QString &label, bool checked, QObject *parent = nullptr);
    ~CheckboxField() override;

    bool checked() const { return m_checked; }

public slots:
    bool set_checked(bool checked);

signals:
    void checkedChanged(bool checked);

private:
    bool m_checked;
};
