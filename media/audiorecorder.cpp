#include "media/audiorecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QStorageInfo>

#include "genericonlinemap/utils.h"
#include "media/medialogging.h"
#include "media/multimediaaudiocapture.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {

// GStreamer, which records for Qt Multimedia here, takes raw PCM only inside a container:
// these names give a WAV file.
const char *const Codec = "audio/x-raw";
const char *const Container = "audio/x-wav";
constexpr int ChannelCount = 2;
constexpr int SampleRate = 44100;
constexpr int TickMs = 1000;

QString recorderEnumName(const char *enumName, int value)
{
    const QMetaObject &meta = QMediaRecorder::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
    return QStringLiteral("QMediaRecorder::") + QString::fromLatin1(metaEnum.valueToKey(value));
}

qint64 sizeOf(const QString &file)
{
    const QFileInfo info(file);
    return !file.isEmpty() && info.exists() ? info.size() : 0;
}

} // namespace

AudioRecorder::AudioRecorder(QObject *parent)
    : AudioRecorder(new MultimediaAudioCapture, parent)
{
}

AudioRecorder::AudioRecorder(AudioCaptureBackend *backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend)
    , m_globalSettings(GlobalSettings::instance())
{
    m_backend->setParent(this);
    update_freeSpace(measureFreeSpace());
    connect(m_backend, &AudioCaptureBackend::stateChanged, this, &AudioRecorder::onStateChanged);
    connect(m_backend, &AudioCaptureBackend::statusChanged, this, &AudioRecorder::onStatusChanged);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &AudioRecorder::onTick);
    connect(m_backend, &AudioCaptureBackend::error, this, &AudioRecorder::recorderError);
}

AudioRecorder::~AudioRecorder()
{
    // The device goes with us; what it reports while it is torn down concerns nobody.
    m_backend->disconnect(this);
}

QString AudioRecorder::mediaPath() const
{
    return m_globalSettings ? m_globalSettings->mediaPath() : QString();
}

qlonglong AudioRecorder::measureFreeSpace() const
{
    // The volume the recording fills: the media folder's, which need not be the root's.
    const QString path = mediaPath();
    QStorageInfo storage(path.isEmpty() ? QDir::rootPath() : path);
    if (!storage.isValid())
        storage = QStorageInfo::root();
    return storage.bytesAvailable();
}

void AudioRecorder::record(const QString &filePattern)
{
    if (!m_lastRecordingFile.isEmpty() && QFileInfo::exists(m_lastRecordingFile)) {
        if (!QFile::remove(m_lastRecordingFile))
            qCWarning(lcMedia).noquote() << "Error while deleting last recording file " + m_lastRecordingFile;
    }
    const QString folder = mediaPath();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    const QString fileName = getUniqueFileName(folder, filePattern, QStringLiteral("wav"));
    m_backend->selectDefaultInput();
    qCDebug(lcMedia).noquote() << fileName;
    m_backend->setEncoding(QLatin1String(Codec), QLatin1String(Container), ChannelCount, SampleRate);
    m_backend->setOutputLocation(QUrl::fromLocalFile(fileName));
    m_backend->record();
    update_lastRecordingFile(fileName);
}

void AudioRecorder::pause()
{
    m_backend->pause();
}

void AudioRecorder::resume()
{
    m_backend->record();
}

void AudioRecorder::stop()
{
    m_backend->stop();
}

void AudioRecorder::deleteLastRecording()
{
    if (!m_lastRecordingFile.isEmpty() && !QFile::remove(m_lastRecordingFile))
        qCWarning(lcMedia).noquote() << "Error deleting file: " + m_lastRecordingFile;
    update_lastRecordingFile(QString());
    update_duration(0);
}

void AudioRecorder::clear()
{
    if (m_recordingState == RS_Recording)
        return;
    update_lastRecordingFile(QString());
    update_duration(0);
}

void AudioRecorder::onStateChanged(QMediaRecorder::State state)
{
    if (state == QMediaRecorder::RecordingState) {
        m_timer.start();
        update_duration(0);
        update_fileSize(0);
        set_recordingState(RS_Recording);
    } else {
        m_timer.stop();
        set_recordingState(RS_Idle);
        if (state == QMediaRecorder::StoppedState && !m_lastRecordingFile.isEmpty()
            && sizeOf(m_lastRecordingFile) <= MinimumRecordingSize) {
            emit recordingErrorMessage(Translator::instance()->strAudioRecordingError());
            // A header without sound is no recording: keep nobody from handing it on.
            if (QFileInfo::exists(m_lastRecordingFile) && !QFile::remove(m_lastRecordingFile))
                qCWarning(lcMedia).noquote() << "Error deleting file: " + m_lastRecordingFile;
            update_lastRecordingFile(QString());
            update_duration(0);
        }
    }
    qCDebug(lcMedia).noquote() << "Audio state: " + recorderEnumName("State", state);
}

void AudioRecorder::onStatusChanged(QMediaRecorder::Status status)
{
    qCDebug(lcMedia).noquote() << "Audio status: " + recorderEnumName("Status", status);
    if (status != QMediaRecorder::FinalizingStatus)
        return;
    m_backend->stop();
    emit recordingStateChanged(RS_Idle);
    set_recordingState(RS_Idle);
    m_timer.stop();
}

void AudioRecorder::onTick()
{
    update_freeSpace(measureFreeSpace());
    update_fileSize(sizeOf(m_lastRecordingFile));
    m_duration += 1.0;
    emit durationChanged(m_duration);
}

void AudioRecorder::recorderError(QMediaRecorder::Error error)
{
    qCWarning(lcMedia).noquote() << "Recording error: " + recorderEnumName("Error", error);
    if (error != QMediaRecorder::NoError)
        m_backend->stop();
}

QString AudioRecorder::convertSecondsToTimeString(double time)
{
    return getDurationString(time, 3, false);
}

QString AudioRecorder::getFilesizeStringFromBytes(qlonglong bytes)
{
    return getFileSizeString(bytes);
}

bool AudioRecorder::update_duration(double duration)
{
    if (qFuzzyCompare(m_duration + 1.0, duration + 1.0))
        return false;
    m_duration = duration;
    emit durationChanged(m_duration);
    return true;
}

bool AudioRecorder::update_fileSize(qlonglong fileSize)
{
    if (m_fileSize == fileSize)
        return false;
    m_fileSize = fileSize;
    emit fileSizeChanged(m_fileSize);
    return true;
}

bool AudioRecorder::update_freeSpace(qlonglong freeSpace)
{
    if (m_freeSpace == freeSpace)
        return false;
    m_freeSpace = freeSpace;
    emit freeSpaceChanged(m_freeSpace);
    return true;
}

bool AudioRecorder::set_recordingState(AudioRecorder::RecordingState recordingState)
{
    if (m_recordingState == recordingState)
        return false;
    m_recordingState = recordingState;
    emit recordingStateChanged(m_recordingState);
    return true;
}

bool AudioRecorder::update_lastRecordingFile(const QString &lastRecordingFile)
{
    if (m_lastRecordingFile == lastRecordingFile)
        return false;
    m_lastRecordingFile = lastRecordingFile;
    emit lastRecordingFileChanged(m_lastRecordingFile);
    return true;
}

#include "moc_audiorecorder.cpp"
