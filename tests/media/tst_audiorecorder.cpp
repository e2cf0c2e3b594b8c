#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTest>

#include "support/categoryrecorder.h"
#include "fakeaudiocapture.h"
#include "media/audiorecorder.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

/// The audio recorder's state machine, driven by a fake recording device: file naming and
/// replacement, the tick, the size rule for failed recordings, errors, and the two texts.
class TestAudioRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.media.debug=true"));
        qRegisterMetaType<AudioRecorder::RecordingState>();
        QVERIFY(GlobalSettings::instance());
        QVERIFY(QDir().mkpath(mediaPath()));
    }

    void cleanup()
    {
        QDir media(mediaPath());
        for (const QString &name : media.entryList({"*.wav"}, QDir::Files))
            QFile::remove(media.filePath(name));
    }

    void construction()
    {
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        QCOMPARE(fake->parent(), &recorder);
        QCOMPARE(recorder.recordingState(), AudioRecorder::RS_Idle);
        QCOMPARE(recorder.duration(), 0.0);
        QCOMPARE(recorder.fileSize(), 0);
        QVERIFY(recorder.lastRecordingFile().isEmpty());
        // The free space of the media folder's volume, measured before any recording.
        QVERIFY(recorder.freeSpace() > 0);
        QVERIFY(qAbs(recorder.freeSpace() - QStorageInfo(mediaPath()).bytesAvailable()) < 64 * 1024 * 1024);
    }

    void recordingRunsTheTick()
    {
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        CategoryRecorder log("vordanthis.media");
        recorder.update_duration(7);
        recorder.update_fileSize(99);
        recorder.record("audiorecording");
        const QString expected = mediaPath() + "/audiorecording.wav";
        QCOMPARE(recorder.lastRecordingFile(), expected);
        QCOMPARE(fake->output, QUrl::fromLocalFile(expected));
        QCOMPARE(fake->calls, QStringList({"input", "encoding audio/x-raw audio/x-wav 2 44100", "record"}));
        QCOMPARE(recorder.recordingState(), AudioRecorder::RS_Idle);

        QSignalSpy states(&recorder, &AudioRecorder::recordingStateChanged);
        fake->sendState(QMediaRecorder::RecordingState);
        QCOMPARE(recorder.recordingState(), AudioRecorder::RS_Recording);
        QCOMPARE(states.count(), 1);
        QVERIFY(recorder.isTicking());
        QCOMPARE(recorder.duration(), 0.0);
        QCOMPARE(recorder.fileSize(), 0);
        QVERIFY(!log.find("Audio state: QMediaRecorder::RecordingState").isEmpty());

        QVERIFY(fake->write(5000));
        QSignalSpy durations(&recorder, &AudioRecorder::durationChanged);
        QTRY_COMPARE_WITH_TIMEOUT(durations.count(), 1, 15000);
        QCOMPARE(recorder.duration(), 1.0);
        QCOMPARE(recorder.fileSize(), 5000);

        // Pausing stops the tick without an error; resuming counts from 0 again.
        QSignalSpy errors(&recorder, &AudioRecorder::recordingErrorMessage);
        recorder.pause();
        QCOMPARE(fake->calls.last(), QString("pause"));
        fake->sendState(QMediaRecorder::PausedState);
        QVERIFY(!recorder.isTicking());
        QCOMPARE(recorder.recordingState(), AudioRecorder::RS_Idle);
        QCOMPARE(errors.count(), 0);
        recorder.resume();
        QCOMPARE(fake->calls.last(), QString("record"));
        fake->sendState(QMediaRecorder::RecordingState);
        QCOMPARE(recorder.duration(), 0.0);
        QVERIFY(recorder.isTicking());

        recorder.stop();
        QCOMPARE(fake->calls.last(), QString("stop"));
        fake->sendState(QMediaRecorder::StoppedState);
        QVERIFY(!recorder.isTicking());
        QCOMPARE(errors.count(), 0);
        QCOMPARE(recorder.lastRecordingFile(), expected);
        QVERIFY(QFileInfo::exists(expected));
    }

    void sizeRule_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("failed");
        QTest::newRow("no file") << qint64(-1) << true;
        QTest::newRow("header only") << qint64(44) << true;
        QTest::newRow("1024 bytes") << qint64(1024) << true;
        QTest::newRow("1025 bytes") << qint64(1025) << false;
    }

    void sizeRule()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, failed);
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        recorder.record("audiorecording");
        fake->sendState(QMediaRecorder::RecordingState);
        if (bytes >= 0)
            QVERIFY(fake->write(bytes));
        const QString file = recorder.lastRecordingFile();
        QSignalSpy errors(&recorder, &AudioRecorder::recordingErrorMessage);
        fake->sendState(QMediaRecorder::StoppedState);
        QCOMPARE(errors.count(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(errors.at(0).at(0).toString(), Translator::instance()->strAudioRecordingError());
            // A failed recording is not left behind to be handed on as one.
            QVERIFY(recorder.lastRecordingFile().isEmpty());
            QVERIFY(!QFileInfo::exists(file));
        } else {
            QCOMPARE(recorder.lastRecordingFile(), file);
            QCOMPARE(QFileInfo(file).size(), bytes);
        }
    }

    void finalizingAndErrors()
    {
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        CategoryRecorder log("vordanthis.media");
        recorder.record("audiorecording");
        fake->sendState(QMediaRecorder::RecordingState);
        QSignalSpy states(&recorder, &AudioRecorder::recordingStateChanged);
        fake->sendStatus(QMediaRecorder::FinalizingStatus);
        QCOMPARE(fake->calls.last(), QString("stop"));
        QVERIFY(!recorder.isTicking());
        QCOMPARE(recorder.recordingState(), AudioRecorder::RS_Idle);
        QCOMPARE(states.count(), 2);
        QVERIFY(!log.find("Audio status: QMediaRecorder::FinalizingStatus").isEmpty());

        fake->sendState(QMediaRecorder::RecordingState);
        const int calls = fake->calls.size();
        fake->sendError(QMediaRecorder::FormatError);
        QCOMPARE(fake->calls.size(), calls + 1);
        QCOMPARE(fake->calls.last(), QString("stop"));
        QCOMPARE(log.find("Recording error: "), QString("warning: Recording error: QMediaRecorder::FormatError"));
        fake->sendError(QMediaRecorder::NoError);
        QCOMPARE(fake->calls.size(), calls + 1);
    }

    void replacesThePreviousRecording()
    {
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        recorder.record("audiorecording");
        QVERIFY(fake->write(2000));
        const QString first = recorder.lastRecordingFile();
        recorder.record("audiorecording");
        QCOMPARE(recorder.lastRecordingFile(), first);
        QVERIFY(!QFileInfo::exists(first));
    }

    void undeletablePreviousRecording()
    {
        // A folder in place of the previous recording cannot be removed, not even by root.
        const QString locked = mediaPath() + "/audiorecording.wav";
        QVERIFY(QDir().mkpath(locked + "/inside"));

        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        CategoryRecorder log("vordanthis.media");
        recorder.update_lastRecordingFile(locked);
        recorder.record("audiorecording");
        QVERIFY(QFileInfo::exists(locked));
        QVERIFY(!log.find("Error while deleting last recording file ").isEmpty());
        QCOMPARE(recorder.lastRecordingFile(), mediaPath() + "/audiorecording_0.wav");
        QVERIFY(QDir(locked).removeRecursively());
    }

    void takenNameGetsACounter()
    {
        QFile taken(mediaPath() + "/audiorecording.wav");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        recorder.record("audiorecording");
        QCOMPARE(recorder.lastRecordingFile(), mediaPath() + "/audiorecording_0.wav");
        QVERIFY(taken.exists());
    }

    void clearAndDelete()
    {
        auto *fake = new FakeAudioCapture;
        AudioRecorder recorder(fake);
        recorder.record("audiorecording");
        fake->sendState(QMediaRecorder::RecordingState);
        QVERIFY(fake->write(4096));
        const QString file = recorder.lastRecordingFile();
        recorder.update_duration(12);
        recorder.clear();
        QCOMPARE(recorder.lastRecordingFile(), file);
        QCOMPARE(recorder.duration(), 12.0);

        fake->sendState(QMediaRecorder::StoppedState);
        recorder.clear();
        QVERIFY(recorder.lastRecordingFile().isEmpty());
        QCOMPARE(recorder.duration(), 0.0);
        QVERIFY(QFileInfo::exists(file));

        recorder.update_lastRecordingFile(file);
        recorder.update_duration(3);
        recorder.update_fileSize(4096);
        recorder.deleteLastRecording();
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(recorder.lastRecordingFile().isEmpty());
        QCOMPARE(recorder.duration(), 0.0);
        QCOMPARE(recorder.fileSize(), 4096);

        CategoryRecorder log("vordanthis.media");
        recorder.update_lastRecordingFile(mediaPath() + "/missing/audiorecording.wav");
        recorder.deleteLastRecording();
        QVERIFY(!log.find("Error deleting file: ").isEmpty());
    }

    void playbackIsSetFromOutside()
    {
        AudioRecorder recorder(new FakeAudioCapture);
        QSignalSpy states(&recorder, &AudioRecorder::recordingStateChanged);
        QVERIFY(recorder.set_recordingState(AudioRecorder::RS_Playback));
        QVERIFY(!recorder.set_recordingState(AudioRecorder::RS_Playback));
        QCOMPARE(states.count(), 1);
    }

    void texts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("time");
        QTest::newRow("zero") << 0.0 << "000:00";
        QTest::newRow("fraction") << 5.4 << "000:05";
        QTest::newRow("minutes") << 750.0 << "012:30";
    }

    void texts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, time);
        AudioRecorder recorder(new FakeAudioCapture);
        QCOMPARE(recorder.convertSecondsToTimeString(seconds), time);
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qlonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one megabyte") << qlonglong(1048576) << "1.00MB";
        QTest::newRow("one gigabyte") << qlonglong(1073741824) << "1.00GB";
        QTest::newRow("zero") << qlonglong(0) << "0.00MB";
    }

    void sizeTexts()
    {
        QFETCH(qlonglong, bytes);
        QFETCH(QString, text);
        AudioRecorder recorder(new FakeAudioCapture);
        QCOMPARE(recorder.getFilesizeStringFromBytes(bytes), text);
    }

private:
    static QString mediaPath() { return GlobalSettings::instance()->mediaPath(); }
};

QTEST_MAIN(TestAudioRecorder)
#include "tst_audiorecorder.moc"
