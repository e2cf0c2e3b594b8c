#include "ui/comboboxfield.h"

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

ComboBoxField::ComboBoxField(const QString &label, QObject *parent)
    : GenericField(label, GenericField::FT_ComboBox, parent)
    , m_rows(new KeyValueItemList(this))
    , m_textRole(QStringLiteral("label"))
{
}

ComboBoxField::~ComboBoxField() = default;

KeyValueItem *ComboBoxField::currentItem() const
{
    if (!m_rows || m_currentIndex < 0 || m_currentIndex >= m_rows->count())
        return nullptr;
    return m_rows->at(m_currentIndex);
}

bool ComboBoxField::update_rows(KeyValueItemList *rows)
{
    if (m_rows == rows)
        return false;
    m_rows = rows;
    emit rowsChanged(m_rows);
    return true;
}

bool ComboBoxField::set_currentIndex(int currentIndex)
{
    if (m_currentIndex == currentIndex)
        return false;
    m_currentIndex = currentIndex;
    emit currentIndexChanged(m_currentIndex);
    return true;
}

bool ComboBoxField::update_textRole(const QString &textRole)
{
    if (m_textRole == textRole)
        return false;
    m_textRole = textRole;
    emit textRoleChanged(m_textRole);
    return true;
}

#include "moc_comboboxfield.cpp"
