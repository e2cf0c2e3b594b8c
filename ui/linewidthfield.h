#pragma once

#include <QColor>
#include <QString>

#include "ui/genericfield.h"

/// A spin box of a line width in pixels with a preview line in `color`.
class LineWidthField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE set_value NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(int stepSize READ stepSize NOTIFY stepSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

public:
    LineWidthField(const QString &label, int value, QObject *parent = nullptr);
    ~LineWidthField() override;

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int stepSize() const { return m_stepSize; }
    QColor color() const { return m_color; }

public slots:
    bool set_value(int value);
    bool update_minimum(int minimum);
    bool update_maximum(int maximum);
    bool update_stepSize(int stepSize);
    bool set_color(const QColor &color);

signals:
    void valueChanged(int value);
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void stepSizeChanged(int stepSize);
    void colorChanged(const QColor &color);

private:
    int m_value;
    int m_minimum;
    int m_maximum;
    int m_stepSize;
    QColor m_color;
};
