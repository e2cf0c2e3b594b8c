#pragma once

#include <QObject>
#include <QString>

#include "app/questionobject.h"

/// The request object of a progress dialog: title and message are the dialog's title and
/// text. The owner of a job creates it, connects cancel() where the job can be stopped,
/// emits showProgressDialog and reports through update_progress; when the job is over it
/// emits finished(), which closes the dialog.
///
/// Lifecycle: finished() ends the request: the object is silenced after that emission and
/// deleted later, once (an owner that also calls deleteLater() does no harm). cancel() only
/// asks; the owner still emits finished() when its job has stopped. GUI thread only.
class ProgressObject : public QuestionObject
{
    Q_OBJECT
    Q_PROPERTY(bool indeterminant READ indeterminant NOTIFY indeterminantChanged)
    Q_PROPERTY(bool cancelable READ cancelable NOTIFY cancelableChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    ProgressObject(const QString &title, const QString &message, QObject *parent = nullptr);
    ~ProgressObject() override;

    bool indeterminant() const { return m_indeterminant; }
    bool cancelable() const { return m_cancelable; }
    double progress() const { return m_progress; }

public slots:
    bool update_indeterminant(bool indeterminant);
    bool update_cancelable(bool cancelable);
    /// Progress from 0 to 1.
    bool update_progress(double progress);

signals:
    void indeterminantChanged(bool indeterminant);
    void cancelableChanged(bool cancelable);
    void progressChanged(double progress);
    /// The user asked to stop the job (emitted by the dialog).
    void cancel();
    /// The job is over (emitted by its owner); the dialog closes.
    void finished();
    /// The dialog no longer uses the object (emitted by the dialog).
    void readyForDelete();

private:
    bool m_indeterminant = true;
    bool m_cancelable = true;
    double m_progress = 0.0;
};
