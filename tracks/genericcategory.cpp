#include "tracks/genericcategory.h"

GenericCategory::GenericCategory(CategoryType type, QObject *parent)
    : QObject(parent)
    , m_categoryType(type)
{
}

GenericCategory::~GenericCategory() = default;

void GenericCategory::loadFields(const QVariantMap &) {}

QVariantMap GenericCategory::getFields()
{
    return QVariantMap();
}

bool GenericCategory::update_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool GenericCategory::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

#include "moc_genericcategory.cpp"
