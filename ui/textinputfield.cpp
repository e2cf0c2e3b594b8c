#include "ui/textinputfield.h"

TextInputField::TextInputField(const QString &label, const QString &text, QObject *parent)
    : GenericField(label, GenericField::FT_TextInput, parent)
    , m_text(text)
{
}

TextInputField::~TextInputField() = default;

void TextInputField::setTextArea(bool textArea)
{
    update_fieldType(textArea ? GenericField::FT_TextArea : GenericField::FT_TextInput);
}

bool TextInputField::set_text(const QString &text)
{
    if (m_text == text)
        return false;
    m_text = text;
    emit textChanged(m_text);
    return true;
}

bool TextInputField::set_placeholder(const QString &placeholder)
{
    if (m_placeholder == placeholder)
        return false;
    m_placeholder = placeholder;
    emit placeholderChanged(m_placeholder);
    return true;
}

bool TextInputField::set_appendix(const QString &appendix)
{
    if (m_appendix == appendix)
        return false;
    m_appendix = appendix;
    emit appendixChanged(m_appendix);
    return true;
}

bool TextInputField::update_passwordEcho(bool passwordEcho)
{
    if (m_passwordEcho == passwordEcho)
        return false;
    m_passwordEcho = passwordEcho;
    emit passwordEchoChanged(m_passwordEcho);
    return true;
}

#include "moc_textinputfield.cpp"
