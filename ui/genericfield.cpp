#include "ui/genericfield.h"

namespace {

int s_fieldCounter = 0;

} // namespace

GenericField::GenericField(const QString &label, FieldType fieldType, QObject *parent)
    : QObject(parent)
    , m_fieldType(fieldType)
    , m_label(label)
    , m_insertionOrder(s_fieldCounter++)
{
}

GenericField::~GenericField() = default;

bool GenericField::matchesSearchPattern(const QString &) const
{
    return false;
}

bool GenericField::update_fieldType(GenericField::FieldType fieldType)
{
    if (m_fieldType == fieldType)
        return false;
    m_fieldType = fieldType;
    emit fieldTypeChanged(m_fieldType);
    return true;
}

bool GenericField::update_label(const QString &label)
{
    if (m_label == label)
        return false;
    m_label = label;
    emit labelChanged(m_label);
    return true;
}

bool GenericField::update_enabled(bool enabled)
{
    if (m_enabled == enabled)
        return false;
    m_enabled = enabled;
    emit enabledChanged(m_enabled);
    return true;
}

bool GenericField::update_visible(bool visible)
{
    if (m_visible == visible)
        return false;
    m_visible = visible;
    emit visibleChanged(m_visible);
    return true;
}

bool GenericField::update_readonly(bool readonly)
{
    if (m_readonly == readonly)
        return false;
    m_readonly = readonly;
    emit readonlyChanged(m_readonly);
    return true;
}

bool GenericField::update_section(const QString &section)
{
    if (m_section == section)
        return false;
    m_section = section;
    emit sectionChanged(m_section);
    return true;
}

#include "moc_genericfield.cpp"
