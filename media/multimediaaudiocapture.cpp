#include "media/multimediaaudiocapture.h"

#include <QAudioEncoderSettings>
#include <QAudioRecorder>

MultimediaAudioCapture::MultimediaAudioCapture(QObject *parent)
    : AudioCaptureBackend(parent)
    , m_recorder(new QAudioRecorder(this))
{
    connect(m_recorder, &QMediaRecorder::stateChanged, this, &AudioCaptureBackend::stateChanged);
    connect(m_recorder, &QMediaRecorder::statusChanged, this, &AudioCaptureBackend::statusChanged);
    connect(m_recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), this,
            &AudioCaptureBackend::error);
}

MultimediaAudioCapture::~MultimediaAudioCapture() = default;

void MultimediaAudioCapture::selectDefaultInput()
{
    m_recorder->setAudioInput(m_recorder->defaultAudioInput());
}

void MultimediaAudioCapture::setEncoding(const QString &codec, const QString &container, int channelCount,
                                         int sampleRate)
{
    QAudioEncoderSettings settings;
    settings.setCodec(codec);
    settings.setChannelCount(channelCount);
    settings.setSampleRate(sampleRate);
    m_recorder->setEncodingSettings(settings, QVideoEncoderSettings(), container);
}

void MultimediaAudioCapture::setOutputLocation(const QUrl &location)
{
    m_recorder->setOutputLocation(location);
}

void MultimediaAudioCapture::record()
{
    m_recorder->record();
}

void MultimediaAudioCapture::pause()
{
    m_recorder->pause();
}

void MultimediaAudioCapture::stop()
{
    m_recorder->stop();
}

#include "moc_multimediaaudiocapture.cpp"
