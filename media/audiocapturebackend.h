#pragma once

#include <QMediaRecorder>
#include <QObject>
#include <QString>
#include <QUrl>

/// What the audio recorder needs of a recording device: start, pause and stop, where to
/// write, which encoding, and the device's state, status and errors as signals. The program
/// uses MultimediaAudioCapture; tests drive the recorder's state machine with a fake.
///
/// The signals carry the device's own state, status and error values and may arrive from
/// within the calls (synchronously) or later from the event loop. GUI thread only.
class AudioCaptureBackend : public QObject
{
    Q_OBJECT

public:
    explicit AudioCaptureBackend(QObject *parent = nullptr);
    ~AudioCaptureBackend() override;

    /// Makes the system's default audio input the source of the next recording.
    virtual void selectDefaultInput() = 0;
    /// The encoding of the next recording: codec and container names, channels and sample rate.
    virtual void setEncoding(const QString &codec, const QString &container, int channelCount, int sampleRate) = 0;
    virtual void setOutputLocation(const QUrl &location) = 0;
    /// Starts a recording, or continues a paused one.
    virtual void record() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

signals:
    void stateChanged(QMediaRecorder::State state);
    void statusChanged(QMediaRecorder::Status status);
    void error(QMediaRecorder::Error error);
};
