#include "app/textinputobject.h"

TextInputObject::TextInputObject(const QString &title, const QString &message, QObject *parent)
    : QuestionObject(title, message, parent)
{
    connect(this, static_cast<void (TextInputObject::*)(QuestionObject::Result, QString)>(&TextInputObject::finished),
            this, &TextInputObject::endAfterAnswer);
}

TextInputObject::~TextInputObject() = default;

bool TextInputObject::update_inputText(const QString &inputText)
{
    if (m_inputText == inputText)
        return false;
    m_inputText = inputText;
    emit inputTextChanged(m_inputText);
    return true;
}

bool TextInputObject::update_placeholder(const QString &placeholder)
{
    if (m_placeholder == placeholder)
        return false;
    m_placeholder = placeholder;
    emit placeholderChanged(m_placeholder);
    return true;
}

#include "moc_textinputobject.cpp"
