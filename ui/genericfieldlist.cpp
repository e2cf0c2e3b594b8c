#include "ui/genericfieldlist.h"

GenericFieldList::GenericFieldList(QObject *parent)
    : QQmlObjectListModel<GenericField>(parent)
{
}

GenericFieldList::~GenericFieldList() = default;

bool GenericFieldList::set_managerLastSearchTerm(const QString &managerLastSearchTerm)
{
    if (m_managerLastSearchTerm == managerLastSearchTerm)
        return false;
    m_managerLastSearchTerm = managerLastSearchTerm;
    emit managerLastSearchTermChanged(m_managerLastSearchTerm);
    return true;
}

bool GenericFieldList::set_managerSearchFieldVisible(bool managerSearchFieldVisible)
{
    if (m_managerSearchFieldVisible == managerSearchFieldVisible)
        return false;
    m_managerSearchFieldVisible = managerSearchFieldVisible;
    emit managerSearchFieldVisibleChanged(m_managerSearchFieldVisible);
    return true;
}

QString GenericFieldList::missingRequiredField() const
{
    return m_requiredFieldCheck ? m_requiredFieldCheck() : QString();
}

void GenericFieldList::setRequiredFieldCheck(std::function<QString()> check)
{
    m_requiredFieldCheck = std::move(check);
}

void GenericFieldList::finish()
{
    emit editingFinished();
    deleteLater();
}

#include "moc_genericfieldlist.cpp"
