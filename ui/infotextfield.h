#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A wrapped text; the label is the text shown.
class InfoTextField : public GenericField
{
    Q_OBJECT

public:
    explicit InfoTextField(const QString &label, QObject *parent = nullptr);
    ~InfoTextField() override;
};
