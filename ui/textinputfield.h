#pragma once

#include <QString>

#include "ui/genericfield.h"

/// A one-line text input with placeholder and unit appendix, or, after setTextArea(true), a
/// multi-line text area (kind FT_TextArea). With `passwordEcho` the one-line input shows its
/// text masked (a PIN, a token); the text itself stays as typed.
class TextInputField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE set_placeholder NOTIFY placeholderChanged)
    Q_PROPERTY(QString appendix READ appendix WRITE set_appendix NOTIFY appendixChanged)
    Q_PROPERTY(bool passwordEcho READ passwordEcho NOTIFY passwordEchoChanged)

public:
    TextInputField(const QString &label, const QString &text, QObject *parent = nullptr);
    ~TextInputField() override;

    QString text() const { return m_text; }
    QString placeholder() const { return m_placeholder; }
    QString appendix() const { return m_appendix; }
    bool passwordEcho() const { return m_passwordEcho; }

    /// Switches between FT_TextArea (true) and FT_TextInput (false); fieldTypeChanged is
    /// emitted only when the kind changes.
    void setTextArea(bool textArea);

public slots:
    bool set_text(const QString &text);
    bool set_placeholder(const QString &placeholder);
    bool set_appendix(const QString &appendix);
    bool update_passwordEcho(bool passwordEcho);

signals:
    void textChanged(const QString &text);
    void placeholderChanged(const QString &placeholder);
    void appendixChanged(const QString &appendix);
    void passwordEchoChanged(bool passwordEcho);

private:
    QString m_text;
    QString m_placeholder;
    QString m_appendix;
    bool m_passwordEcho = false;
};
