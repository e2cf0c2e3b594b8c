#pragma once

#include <QFile>
#include <QStringList>

#include "media/audiocapturebackend.h"

/// A recording device for tests: it remembers what it was asked, writes the bytes a test
/// gives it into the output file, and reports the states and statuses the test sends.
class FakeAudioCapture : public AudioCaptureBackend
{
    Q_OBJECT

public:
    using AudioCaptureBackend::AudioCaptureBackend;

    void selectDefaultInput() override { calls << QStringLiteral("input"); }
    void setEncoding(const QString &codec, const QString &container, int channelCount, int sampleRate) override
    {
        calls << QStringLiteral("encoding %1 %2 %3 %4").arg(codec, container).arg(channelCount).arg(sampleRate);
    }
    void setOutputLocation(const QUrl &location) override { output = location; }
    void record() override { calls << QStringLiteral("record"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }

    /// Writes bytes to the output file, as a recording would.
    bool write(qint64 bytes)
    {
        QFile file(output.toLocalFile());
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(bytes), '\x01')) == bytes;
    }
    void sendState(QMediaRecorder::State state) { emit stateChanged(state); }
    void sendStatus(QMediaRecorder::Status status) { emit statusChanged(status); }
    void sendError(QMediaRecorder::Error value) { emit error(value); }

    QStringList calls;
    QUrl output;
};
