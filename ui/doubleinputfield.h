#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A spin box of `decimals` decimals; `devisor` scales `value` to the integer steps of the view's spin box.
class DoubleInputField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE set_value NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ minimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(double stepSize READ stepSize NOTIFY stepSizeChanged)
    Q_PROPERTY(QString appendix READ appendix NOTIFY appendixChanged)
    Q_PROPERTY(int decimals READ decimals NOTIFY decimalsChanged)
    Q_PROPERTY(int devisor READ devisor NOTIFY devisorChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)

public:
    DoubleInputField(const QString &label, double value, QObject *parent = nullptr);
    ~DoubleInputField() override;

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double stepSize() const { return m_stepSize; }
    QString appendix() const { return m_appendix; }
    int decimals() const { return m_decimals; }
    int devisor() const { return m_devisor; }
    bool editable() const { return m_editable; }

public slots:
    bool set_value(double value);
    bool update_minimum(double minimum);
    bool update_maximum(double maximum);
    bool update_stepSize(double stepSize);
    bool update_appendix(const QString &appendix);
    bool update_decimals(int decimals);
    bool update_devisor(int devisor);
    bool update_editable(bool editable);

signals:
    void valueChanged(double value);
    void minimumChanged(double minimum);
    void maximumChanged(double maximum);
    void stepSizeChanged(double stepSize);
    void appendixChanged(const QString &appendix);
    void decimalsChanged(int decimals);
    void devisorChanged(int devisor);
    void editableChanged(bool editable);

private:
    double m_value;
    double m_minimum;
    double m_maximum;
    double m_stepSize;
    QString m_appendix;
    int m_decimals;
    int m_devisor;
    bool m_editable;
};
