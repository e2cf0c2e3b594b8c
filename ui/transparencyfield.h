#pragma once

#include <QString>

#include "ui/sliderfield.h"

/// A slider over 0..1 shown on a checkerboard, so that the value reads as an opacity.
class TransparencyField : public SliderField
{
    Q_OBJECT

public:
    TransparencyField(const QString &label, double value, QObject *parent = nullptr);
    ~TransparencyField() override;
};
