#include "ui/headerfootertextfield.h"

HeaderFooterTextField::HeaderFooterTextField(const QString &label, const QString &footer, QObject *parent)
    : GenericField(label, GenericField::FT_HeaderFooterText, parent)
    , m_footer(footer)
{
}

HeaderFooterTextField::~HeaderFooterTextField() = default;

bool HeaderFooterTextField::update_footer(const QString &footer)
{
    if (m_footer == footer)
        return false;
    m_footer = footer;
    emit footerChanged(m_footer);
    return true;
}

#include "moc_headerfootertextfield.cpp"
