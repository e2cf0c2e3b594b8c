#pragma once

#include "media/audiocapturebackend.h"

class QAudioRecorder;

/// The recording device of the program: Qt Multimedia's audio recorder, which on this
/// platform records through GStreamer from the default PulseAudio or ALSA input. The
/// recorder is a child of this object and goes with it.
class MultimediaAudioCapture : public AudioCaptureBackend
{
    Q_OBJECT

public:
    explicit MultimediaAudioCapture(QObject *parent = nullptr);
    ~MultimediaAudioCapture() override;

    void selectDefaultInput() override;
    void setEncoding(const QString &codec, const QString &container, int channelCount, int sampleRate) override;
    void setOutputLocation(const QUrl &location) override;
    void record() override;
    void pause() override;
    void stop() override;

private:
    QAudioRecorder *m_recorder;
};
