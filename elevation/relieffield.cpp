#include "elevation/relieffield.h"

#include <memory>

#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

ReliefField::ReliefField(ReliefObject *relief, const QString &label, QObject *parent)
    : GenericField(label, GenericField::FT_Relief, parent)
    , m_relief(relief)
{
}

ReliefField::~ReliefField() = default;

bool ReliefField::update_changeable(bool changeable)
{
    if (m_changeable == changeable)
        return false;
    m_changeable = changeable;
    emit changeableChanged(m_changeable);
    return true;
}

void ReliefField::showReliefSelection()
{
    if (!m_changeable || !m_relief)
        return;
    auto *selection = new GenericFieldList(this);
    auto *schemes = new ReliefObjectList(selection);
    const QPointer<GenericFieldList> guard(selection);
    // The dialog ends once: by a choice, OK or Cancel, whichever comes first.
    const auto done = std::make_shared<bool>(false);
    const auto finish = [guard, done]() {
        if (!guard || *done)
            return;
        *done = true;
        emit guard->editingFinished();
        guard->deleteLater();
    };
    connect(selection, &GenericFieldList::save, this, finish);
    connect(selection, &GenericFieldList::cancel, this, finish);
    for (int row = 0; row < schemes->count(); ++row) {
        ReliefObject *scheme = schemes->at(row);
        auto *option = new ReliefField(scheme, QString());
        option->update_changeable(false);
        selection->append(option);
        connect(option, &ReliefField::clicked, this, [this, guard, done, scheme]() {
            if (!guard || *done || !m_relief)
                return;
            *done = true;
            m_relief->setEntries(scheme->entries());
            emit reliefChanged(m_relief);
            if (!guard)
                return;
            emit guard->closeDialog();
            guard->deleteLater();
        });
    }
    emit showFieldEditDialog(Translator::instance()->strColors(), selection, true);
}

#include "moc_relieffield.cpp"
