#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A spin box over whole numbers; the number may be typed unless `editable` is false.
class IntInputField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE set_value NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(int stepSize READ stepSize NOTIFY stepSizeChanged)
    Q_PROPERTY(QString appendix READ appendix NOTIFY appendixChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)

public:
    IntInputField(const QString &label, int value, QObject *parent = nullptr);
    ~IntInputField() override;

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int stepSize() const { return m_stepSize; }
    QString appendix() const { return m_appendix; }
    bool editable() const { return m_editable; }

public slots:
    bool set_value(int value);
    bool update_minimum(int minimum);
    bool update_maximum(int maximum);
    bool update_stepSize(int stepSize);
    bool update_appendix(const QString &appendix);
    bool update_editable(bool editable);

signals:
    void valueChanged(int value);
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void stepSizeChanged(int stepSize);
    void appendixChanged(const QString &appendix);
    void editableChanged(bool editable);

private:
    int m_value;
    int m_minimum;
    int m_maximum;
    int m_stepSize;
    QString m_appendix;
    bool m_editable;
};
