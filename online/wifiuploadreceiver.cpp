#include "online/wifiuploadreceiver.h"

#include <QDir>
#include <QFileInfo>

#include "genericonlinemap/utils.h"
#include "online/onlinelogging.h"
#include "online/wifiuploaderpages.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"
#include "ui/translator.h"

namespace {

const QString FILE_FIELD = QStringLiteral("file");
/// Attempts to find a free temporary or final name before giving up.
const int MAX_NAME_ATTEMPTS = 100;

} // namespace

WifiUploadReceiver::WifiUploadReceiver(const QString &folder, const QString &pageAddress, HttpServerRequest *request,
                                       HttpServerResponse *response)
    : QObject(request)
    , m_folder(folder)
    , m_pageAddress(pageAddress)
    , m_request(request)
    , m_response(response)
{
    connect(&m_reader, &MultipartFormReader::partStarted, this, &WifiUploadReceiver::onPartStarted);
    connect(&m_reader, &MultipartFormReader::partData, this, &WifiUploadReceiver::onPartData);
    connect(&m_reader, &MultipartFormReader::partFinished, this, &WifiUploadReceiver::onPartFinished);
    connect(&m_reader, &MultipartFormReader::failed, this,
            [this](const QString &reason) { fail(400, QStringLiteral("malformed body: ") + reason); });
    connect(request, &HttpServerRequest::end, this, &WifiUploadReceiver::onRequestEnd);
    connect(request, &HttpServerRequest::aborted, this, &WifiUploadReceiver::onRequestAborted);
}

WifiUploadReceiver::~WifiUploadReceiver()
{
    discardFiles();
}

void WifiUploadReceiver::start()
{
    if (!m_reader.start(m_request->header("Content-Type")))
        return; // failed() has answered
    m_request->setBodyDevice(&m_reader);
}

QString WifiUploadReceiver::uploadFileName(const QString &clientFileName)
{
    const int separator =
        qMax(clientFileName.lastIndexOf(QLatin1Char('/')), clientFileName.lastIndexOf(QLatin1Char('\\')));
    // Bidirectional controls would list "\u202Egpj.exe" as if it read "exe.jpg": they go.
    return sanitizeFileName(withoutBidirectionalControls(clientFileName.mid(separator + 1))).trimmed();
}

QString WifiUploadReceiver::freeFilePath(const QString &folder, const QString &name)
{
    const QFileInfo nameInfo(name);
    const QString suffix = nameInfo.suffix();
    if (!suffix.isEmpty() && !nameInfo.completeBaseName().trimmed().isEmpty())
        return getUniqueFileName(folder, nameInfo.completeBaseName(), suffix);
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    for (qint64 counter = 0; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++counter)
        candidate = dir.filePath(QStringLiteral("%1_%2").arg(name).arg(counter));
    return candidate;
}

void WifiUploadReceiver::onPartStarted(const MultipartFormPart &part)
{
    if (m_done || part.name != FILE_FIELD || !part.hasFileName)
        return; // other fields are read and dropped
    m_fileName = uploadFileName(part.fileName);
    if (m_fileName.isEmpty()) {
        fail(400, QStringLiteral("no usable file name in \"%1\"").arg(part.fileName));
        return;
    }
    if (!openTemporaryFile())
        fail(500, QStringLiteral("cannot create a temporary file in %1: %2").arg(m_folder, m_file.errorString()));
}

void WifiUploadReceiver::onPartData(const QByteArray &data)
{
    if (m_done || !m_file.isOpen())
        return;
    if (m_file.write(data) != data.size())
        fail(500, QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
}

void WifiUploadReceiver::onPartFinished()
{
    if (m_done || !m_file.isOpen())
        return;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        fail(500, QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
        return;
    }
    m_received.append({m_file.fileName(), m_fileName});
    m_file.setFileName(QString());
}

void WifiUploadReceiver::onRequestEnd()
{
    if (m_done)
        return;
    if (!m_reader.finish())
        return; // failed() has answered
    if (!saveFiles()) {
        fail(500, QStringLiteral("cannot rename the upload in %1").arg(m_folder));
        return;
    }
    m_done = true;
    if (!m_response)
        return;
    m_response->setStatus(303);
    m_response->setHeader("Location", m_pageAddress.toUtf8());
    m_response->setHeader("Cache-Control", "no-store");
    m_response->end();
}

void WifiUploadReceiver::onRequestAborted()
{
    if (!m_done && (m_file.isOpen() || !m_received.isEmpty()))
        qCInfo(lcOnline).noquote() << "Upload broken off; nothing kept of it";
    m_done = true;
    discardFiles();
}

void WifiUploadReceiver::fail(int status, const QString &reason)
{
    if (m_done)
        return;
    m_done = true;
    qCWarning(lcOnline).noquote() << "Upload refused:" << reason;
    discardFiles();
    if (m_response && !m_response->isFinished())
        WifiUploaderPages::sendMessage(m_response, status, m_pageAddress, Translator::instance()->strWifiUploadError());
}

bool WifiUploadReceiver::openTemporaryFile()
{
    // Hidden, so that the folder page does not list it; NewOnly never opens an existing file.
    const QDir dir(m_folder);
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
        m_file.setFileName(dir.filePath(QStringLiteral(".upload-%1.part").arg(createRandomId().left(16))));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (QFileInfo::exists(m_file.fileName()) || QFileInfo(m_file.fileName()).isSymLink())
            continue;
        return false;
    }
    return false;
}

bool WifiUploadReceiver::saveFiles()
{
    while (!m_received.isEmpty()) {
        const ReceivedFile file = m_received.first();
        // rename() never replaces a file: when another upload took the name meanwhile, try the next.
        bool saved = false;
        for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS && !saved; ++attempt) {
            const QString target = freeFilePath(m_folder, file.name);
            saved = QFile::rename(file.temporaryPath, target);
            if (saved)
                qCInfo(lcOnline).noquote() << "Upload saved as" << target;
            else if (!QFileInfo::exists(target))
                break;
        }
        if (!saved)
            return false;
        m_received.removeFirst();
    }
    return true;
}

void WifiUploadReceiver::discardFiles()
{
    QStringList paths;
    if (!m_file.fileName().isEmpty()) {
        m_file.close();
        paths.append(m_file.fileName());
        m_file.setFileName(QString());
    }
    for (const ReceivedFile &file : qAsConst(m_received))
        paths.append(file.temporaryPath);
    m_received.clear();
    for (const QString &path : qAsConst(paths)) {
        if (!QFile::remove(path) && QFileInfo::exists(path))
            qCWarning(lcOnline).noquote() << "Cannot remove the partial upload" << path;
    }
}

#include "moc_wifiuploadreceiver.cpp"
