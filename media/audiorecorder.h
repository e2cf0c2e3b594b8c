#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "media/audiocapturebackend.h"

class GlobalSettings;

/// The model of the audio-recorder dialog: records one audio note at a time from the default
/// audio input into a WAV file (PCM, 2 channels, 44100 Hz) in the media folder, reports once
/// a second the duration, the file size and the free space of the media folder's volume,
/// and keeps the path of the last recording.
///
/// Lifecycle: record() removes the previous recording and starts a new one under a free name;
/// the device's state drives `recordingState` (RS_Playback is only ever set from QML) and the
/// 1000 ms tick, which runs exactly while the device records. A recording that ends with a
/// file of at most 1024 bytes failed: the user gets `recordingErrorMessage`, and the broken
/// file is removed and forgotten, so it is never handed on as a recording. Destroying the
/// recorder stops nothing and deletes nothing on disk. GUI thread only.
class AudioRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(qlonglong fileSize READ fileSize NOTIFY fileSizeChanged)
    Q_PROPERTY(qlonglong freeSpace READ freeSpace NOTIFY freeSpaceChanged)
    Q_PROPERTY(RecordingState recordingState READ recordingState WRITE set_recordingState NOTIFY recordingStateChanged)
    Q_PROPERTY(QString lastRecordingFile READ lastRecordingFile NOTIFY lastRecordingFileChanged)

public:
    enum RecordingState : int {
        RS_Idle = 0,
        RS_Recording = 1,
        RS_Playback = 2
    };
    Q_ENUM(RecordingState)

    /// Records through Qt Multimedia.
    explicit AudioRecorder(QObject *parent = nullptr);
    /// Records through the given device, which the recorder takes as its child.
    explicit AudioRecorder(AudioCaptureBackend *backend, QObject *parent = nullptr);
    ~AudioRecorder() override;

    double duration() const { return m_duration; }
    qlonglong fileSize() const { return m_fileSize; }
    qlonglong freeSpace() const { return m_freeSpace; }
    RecordingState recordingState() const { return m_recordingState; }
    QString lastRecordingFile() const { return m_lastRecordingFile; }
    bool isTicking() const { return m_timer.isActive(); }

    /// "mmm:ss": 5.4 gives "000:05".
    Q_INVOKABLE QString convertSecondsToTimeString(double time);
    /// "1.00MB" below 1024 MB, otherwise "1.00GB".
    Q_INVOKABLE QString getFilesizeStringFromBytes(qlonglong bytes);

    /// Files of at most this size are failed recordings (a WAV header and nothing more).
    static constexpr qint64 MinimumRecordingSize = 1024;

public slots:
    /// Records into the media folder as filePattern.wav, or filePattern_N.wav when taken.
    void record(const QString &filePattern);
    void pause();
    /// Continues a paused recording; the duration counts again from 0.
    void resume();
    void stop();
    /// Removes the last recording from disk and forgets it, in any state.
    void deleteLastRecording();
    /// Forgets the last recording (the file stays) unless a recording runs.
    void clear();

    bool update_duration(double duration);
    bool update_fileSize(qlonglong fileSize);
    bool update_freeSpace(qlonglong freeSpace);
    bool set_recordingState(AudioRecorder::RecordingState recordingState);
    bool update_lastRecordingFile(const QString &lastRecordingFile);

signals:
    void durationChanged(double duration);
    void fileSizeChanged(qlonglong fileSize);
    void freeSpaceChanged(qlonglong freeSpace);
    void recordingStateChanged(AudioRecorder::RecordingState recordingState);
    void lastRecordingFileChanged(QString lastRecordingFile);
    /// A text for the user, shown in a message dialog.
    void recordingErrorMessage(QString message);

private slots:
    void recorderError(QMediaRecorder::Error error);

private:
    void onStateChanged(QMediaRecorder::State state);
    void onStatusChanged(QMediaRecorder::Status status);
    void onTick();
    qlonglong measureFreeSpace() const;
    QString mediaPath() const;

    AudioCaptureBackend *m_backend;
    QTimer m_timer;
    QPointer<GlobalSettings> m_globalSettings;
    double m_duration = 0;
    qlonglong m_fileSize = 0;
    qlonglong m_freeSpace = 0;
    RecordingState m_recordingState = RS_Idle;
    QString m_lastRecordingFile;
};
