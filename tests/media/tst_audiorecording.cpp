// A real recording through Qt Multimedia and GStreamer from a private PulseAudio daemon (the
// CTest fixture starts it and hands its socket in PULSE_SERVER): a 440 Hz tone played into the
// daemon's null sink is recorded from its monitor, and the WAV file written is checked.

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cmath>

#include "media/audiorecorder.h"
#include "settings/globalsettings.h"
#include "support/requiredtool.h"

namespace {

struct WavInfo {
    QString error;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;
    int peak = 0; // the largest absolute 16-bit sample
};

quint32 le32(const QByteArray &data, int at)
{
    return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
           | quint32(quint8(data[at + 3])) << 24;
}

quint16 le16(const QByteArray &data, int at)
{
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

WavInfo readWav(const QString &path)
{
    WavInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = QStringLiteral("cannot open");
        return info;
    }
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") {
        info.error = QStringLiteral("no RIFF/WAVE header");
        return info;
    }
    int at = 12;
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const qint64 size = le32(data, at + 4);
        const int body = at + 8;
        if (id == "fmt " && body + 16 <= data.size()) {
            info.format = le16(data, body);
            info.channels = le16(data, body + 2);
            info.sampleRate = int(le32(data, body + 4));
            info.bitsPerSample = le16(data, body + 14);
        } else if (id == "data") {
            // A header written before the end may still say 0: count what is there.
            const qint64 available = data.size() - body;
            info.dataBytes = size > 0 && size <= available ? size : available;
            if (info.bitsPerSample == 16) {
                for (qint64 i = body; i + 1 < body + info.dataBytes; i += 2)
                    info.peak = qMax(info.peak, std::abs(int(qint16(le16(data, int(i))))));
            }
            return info;
        }
        at = body + int(size + (size & 1));
    }
    info.error = QStringLiteral("no data chunk");
    return info;
}

// Four seconds of a 440 Hz tone, 16-bit stereo at 44100 Hz.
bool writeTone(const QString &path)
{
    const int rate = 44100;
    const int frames = rate * 4;
    QByteArray samples;
    samples.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        const qint16 value = qint16(12000 * std::sin(2 * M_PI * 440.0 * i / rate));
        for (int channel = 0; channel < 2; ++channel) {
            samples.append(char(value & 0xff));
            samples.append(char((value >> 8) & 0xff));
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(rate) << quint32(rate * 4) << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), samples.size());
    return out.status() == QDataStream::Ok;
}

} // namespace

class TestAudioRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString server = qEnvironmentVariable("PULSE_SERVER");
        REQUIRE_INSTALLED(server.startsWith(QLatin1String("unix:")) && QFileInfo::exists(server.mid(5)),
                          QStringLiteral("The private PulseAudio daemon (pulseaudio)"));
        REQUIRE_TOOLS(QStringLiteral("paplay"));
        QVERIFY(m_dir.isValid());
        QVERIFY(writeTone(m_dir.filePath("tone.wav")));
        QVERIFY(QDir().mkpath(GlobalSettings::instance()->mediaPath()));
    }

    void recordsAWav_data()
    {
        QTest::addColumn<bool>("playTone");
        QTest::newRow("a tone") << true;
        QTest::newRow("silence") << false;
    }

    void recordsAWav()
    {
        QFETCH(bool, playTone);
        AudioRecorder recorder;
        QSignalSpy errors(&recorder, &AudioRecorder::recordingErrorMessage);
        recorder.record(QStringLiteral("audiorecording"));
        const QString file = recorder.lastRecordingFile();
        QCOMPARE(file, GlobalSettings::instance()->mediaPath() + QStringLiteral("/audiorecording.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.recordingState(), AudioRecorder::RS_Recording, 20000);
        QElapsedTimer recording;
        recording.start();
        // The tone is played while the recording runs, however long the recording took to start,
        // and the recording goes on until it has been played.
        if (playTone) {
            QProcess player;
            player.start(QStringLiteral("paplay"), {m_dir.filePath("tone.wav")});
            QVERIFY(player.waitForStarted());
            QTRY_COMPARE_WITH_TIMEOUT(player.state(), QProcess::NotRunning, 30000);
            QCOMPARE(player.exitCode(), 0);
        }
        QTest::qWait(int(qMax<qint64>(0, 3000 - recording.elapsed())));
        recorder.stop();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.recordingState(), AudioRecorder::RS_Idle, 20000);
        QTest::qWait(500);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(recorder.lastRecordingFile(), file);

        const WavInfo wav = readWav(file);
        QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
        QCOMPARE(wav.format, 1);
        QCOMPARE(wav.channels, 2);
        QCOMPARE(wav.sampleRate, 44100);
        QCOMPARE(wav.bitsPerSample, 16);
        QVERIFY(QFileInfo(file).size() > AudioRecorder::MinimumRecordingSize);
        // At least a second of sound.
        QVERIFY2(wav.dataBytes > 44100 * 4, qPrintable(QString::number(wav.dataBytes)));
        if (playTone)
            QVERIFY2(wav.peak > 3000, qPrintable(QString::number(wav.peak)));
        else
            QVERIFY2(wav.peak < 100, qPrintable(QString::number(wav.peak)));
        QFile::remove(file);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAudioRecording)
#include "tst_audiorecording.moc"
