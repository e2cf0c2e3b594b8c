#pragma once

#include <QObject>
#include <QString>

#include "app/questionobject.h"

/// The request object of a text-input dialog: a question with one text field. The
/// requester presets `inputText` and `placeholder`, connects the two-argument finished()
/// and emits showTextInputDialog; OK answers finished(R_Ok, text), Cancel
/// finished(R_Cancel, text). The text counts only with R_Ok.
///
/// Lifecycle as for every question: the first answer (either finished) silences the object
/// and schedules its deletion, once. GUI thread only.
class TextInputObject : public QuestionObject
{
    Q_OBJECT
    Q_PROPERTY(QString inputText READ inputText NOTIFY inputTextChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY placeholderChanged)

public:
    TextInputObject(const QString &title, const QString &message, QObject *parent = nullptr);
    ~TextInputObject() override;

    QString inputText() const { return m_inputText; }
    QString placeholder() const { return m_placeholder; }

public slots:
    bool update_inputText(const QString &inputText);
    bool update_placeholder(const QString &placeholder);

signals:
    void inputTextChanged(QString inputText);
    void placeholderChanged(QString placeholder);
    /// The answer, with the entered text.
    void finished(QuestionObject::Result result, QString text);

private:
    QString m_inputText;
    QString m_placeholder;
};
