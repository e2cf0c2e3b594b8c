#include "ui/infotextfield.h"

InfoTextField::InfoTextField(const QString &label, QObject *parent)
    : GenericField(label, GenericField::FT_InfoText, parent)
{
}

InfoTextField::~InfoTextField() = default;

#include "moc_infotextfield.cpp"
