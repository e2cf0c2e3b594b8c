#include "app/questionobject.h"

QuestionObject::QuestionObject(const QString &title, const QString &message, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_message(message)
{
    // Connected before any requester connects, so the object is silenced only after the
    // running emission has reached every receiver (blocking takes effect at the next emit).
    connect(this, static_cast<void (QuestionObject::*)(QuestionObject::Result)>(&QuestionObject::finished), this,
            &QuestionObject::endAfterAnswer);
}

QuestionObject::~QuestionObject() = default;

bool QuestionObject::update_title(const QString &title)
{
    if (m_title == title)
        return false;
    m_title = title;
    emit titleChanged(m_title);
    return true;
}

bool QuestionObject::update_message(const QString &message)
{
    if (m_message == message)
        return false;
    m_message = message;
    emit messageChanged(m_message);
    return true;
}

bool QuestionObject::update_questionType(QuestionObject::QuestionType questionType)
{
    if (m_questionType == questionType)
        return false;
    m_questionType = questionType;
    emit questionTypeChanged(m_questionType);
    return true;
}

void QuestionObject::endAfterAnswer()
{
    if (m_answered)
        return;
    m_answered = true;
    blockSignals(true);
    deleteLater();
}

#include "moc_questionobject.cpp"
