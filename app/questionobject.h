#pragma once

#include <QObject>
#include <QString>

/// The request object of a question dialog: a manager creates it with itself as parent,
/// connects finished(Result) and emits showQuestionDialog; QML shows title and message with
/// the buttons of `questionType` and answers by emitting finished().
///
/// Lifecycle: the first answer schedules the object's deletion (deleteLater) and silences
/// it, so an answer given twice reaches the requester once and deletes nothing twice. A
/// requester that also calls deleteLater() in its handler does no harm. Request objects are
/// always created with new. GUI thread only.
class QuestionObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QuestionObject::QuestionType questionType READ questionType NOTIFY questionTypeChanged)

public:
    enum QuestionType {
        QT_OkCancel = 0,
        QT_YesNo = 1,
        QT_Ok = 2 ///< a message with one button, whose closing the requester wants to know
    };
    Q_ENUM(QuestionType)

    enum Result {
        R_Ok = 0,
        R_Cancel = 1
    };
    Q_ENUM(Result)

    QuestionObject(const QString &title, const QString &message, QObject *parent = nullptr);
    ~QuestionObject() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QuestionType questionType() const { return m_questionType; }

    /// Whether an answer has been given (the object is then due for deletion).
    bool isAnswered() const { return m_answered; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_title(const QString &title);
    bool update_message(const QString &message);
    bool update_questionType(QuestionObject::QuestionType questionType);

signals:
    void titleChanged(QString title);
    void messageChanged(QString message);
    void questionTypeChanged(QuestionObject::QuestionType questionType);
    /// The answer, emitted once by the dialog.
    void finished(QuestionObject::Result result);

protected:
    /// Ends the request after its answer has been delivered to every receiver: the object
    /// ignores later signals and is deleted later, once. Subclasses connect their own
    /// answer signals to it first thing in their constructor.
    void endAfterAnswer();

private:
    QString m_title;
    QString m_message;
    QuestionType m_questionType = QT_OkCancel;
    bool m_answered = false;
};
