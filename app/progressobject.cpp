#include "app/progressobject.h"

ProgressObject::ProgressObject(const QString &title, const QString &message, QObject *parent)
    : QuestionObject(title, message, parent)
{
    connect(this, static_cast<void (ProgressObject::*)()>(&ProgressObject::finished), this,
            &ProgressObject::endAfterAnswer);
}

ProgressObject::~ProgressObject() = default;

bool ProgressObject::update_indeterminant(bool indeterminant)
{
    if (m_indeterminant == indeterminant)
        return false;
    m_indeterminant = indeterminant;
    emit indeterminantChanged(m_indeterminant);
    return true;
}

bool ProgressObject::update_cancelable(bool cancelable)
{
    if (m_cancelable == cancelable)
        return false;
    m_cancelable = cancelable;
    emit cancelableChanged(m_cancelable);
    return true;
}

bool ProgressObject::update_progress(double progress)
{
    // Inequality, so a NaN always counts as a change.
    if (!(m_progress != progress))
        return false;
    m_progress = progress;
    emit progressChanged(m_progress);
    return true;
}

#include "moc_progressobject.cpp"
