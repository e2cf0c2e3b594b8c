#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A slider over `minimum`..`maximum`; a `stepSize` of 0 is continuous.
class SliderField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE set_value NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ minimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(double stepSize READ stepSize NOTIFY stepSizeChanged)

public:
    SliderField(const QString &label, double value, QObject *parent = nullptr);
    ~SliderField() override;

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double stepSize() const { return m_stepSize; }

public slots:
    bool set_value(double value);
    bool update_minimum(double minimum);
    bool update_maximum(double maximum);
    bool update_stepSize(double stepSize);

signals:
    void valueChanged(double value);
    void minimumChanged(double minimum);
    void maximumChanged(double maximum);
    void stepSizeChanged(double stepSize);

private:
    double m_value;
    double m_minimum;
    double m_maximum;
    double m_stepSize;
};
