#include "online/abstractonlineservice.h"

#include <QBuffer>

#include <memory>

#include "app/abstractmanager.h"
#include "online/onlinelogging.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"

AbstractOnlineService::AbstractOnlineService(const QString &serviceId, AbstractManager *manager)
    : QObject(manager)
    , m_manager(manager)
    , m_settings(GlobalSettings::instance())
    , m_serviceId(serviceId)
{
}

AbstractOnlineService::~AbstractOnlineService() = default;

QVariantMap AbstractOnlineService::getSettings() const
{
    if (!m_settings) {
        qCWarning(lcOnline) << "online service: no settings object for" << m_serviceId;
        return QVariantMap();
    }
    return m_settings->onlineSharingServiceDataRef().value(m_serviceId).toMap();
}

void AbstractOnlineService::setSettings(const QVariantMap &options)
{
    if (!m_settings) {
        qCWarning(lcOnline) << "online service: no settings object for" << m_serviceId;
        return;
    }
    m_settings->onlineSharingServiceDataRef().insert(m_serviceId, options);
}

QBuffer *AbstractOnlineService::writeTrackAsGpx(Track *track, const QString &fileName)
{
    std::unique_ptr<AbstractTrackReader> writer(AbstractTrackReader::create(fileName, true));
    auto *buffer = new QBuffer();
    if (!buffer->open(QIODevice::ReadWrite)) {
        qCWarning(lcOnline) << "online service: cannot open the upload buffer";
        return buffer;
    }
    if (writer && !writer->write(buffer, track))
        qCWarning(lcOnline) << "online service: the track was not written completely:" << writer->errorString();
    buffer->seek(0);
    return buffer;
}

#include "moc_abstractonlineservice.cpp"
