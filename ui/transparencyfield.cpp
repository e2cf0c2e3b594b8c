#include "ui/transparencyfield.h"

TransparencyField::TransparencyField(const QString &label, double value, QObject *parent)
    : SliderField(label, value, parent)
{
    setFieldTypeSilently(GenericField::FT_Transparency);
}

TransparencyField::~TransparencyField() = default;

#include "moc_transparencyfield.cpp"
