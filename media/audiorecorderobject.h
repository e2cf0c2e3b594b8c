#pragma once

#include <QObject>
#include <QString>

/// The request object of the audio-recorder dialog. A requester creates it with itself as
/// parent, connects finished(QString) and emits showAudioRecorder with it. The dialog answers
/// once: finished(file) with the path of the recording the user keeps, or finished() (an
/// empty path) when the user leaves without one. The requester releases the object with
/// deleteLater after the answer. GUI thread only.
class AudioRecorderObject : public QObject
{
    Q_OBJECT

public:
    explicit AudioRecorderObject(QObject *parent = nullptr);
    ~AudioRecorderObject() override;

signals:
    void finished(QString file = QString());
};
