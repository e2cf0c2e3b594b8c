#include "mapsforge/render/mfworkbudget.h"

#include <algorithm>
#include <utility>

MFWorkBudget::MFWorkBudget(std::function<void(Kind kind, qint64 bound)> spent)
    : m_report(std::move(spent))
{
}

bool MFWorkBudget::take(Kind kind, qint64 amount)
{
    const size_t index = size_t(kind);
    if (!m_spent[index] && amount <= m_bounds[index] - m_used[index]) {
        m_used[index] += amount;
        return true;
    }
    markSpent(kind);
    return false;
}

qint64 MFWorkBudget::room(Kind kind, qint64 wanted) const
{
    const size_t index = size_t(kind);
    if (m_spent[index])
        return 0;
    return std::max<qint64>(0, std::min(wanted, m_bounds[index] - m_used[index]));
}

void MFWorkBudget::markSpent(Kind kind)
{
    const size_t index = size_t(kind);
    if (m_spent[index])
        return;
    m_spent[index] = true;
    if (m_report)
        m_report(kind, m_bounds[index]);
}
