#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class AbstractManager;
class GlobalSettings;
class QBuffer;
class Track;

/// The base of the services that upload one track to an online service.
///
/// Lifecycle, as the track manager drives it: it creates (or takes) a service with itself as
/// manager and parent, connects trackUploadFinished to a handler that calls release() on the
/// same service, and calls uploadTrackAsync. Every path that ends a service's work on the
/// track emits trackUploadFinished; after release() the caller no longer touches the service.
///
/// Options: each service keeps one map in the setting onlineSharingServiceData under its
/// service id. getSettings and setSettings touch only that entry, straight in the settings
/// object and without its change signal; the map reaches the settings store with the next
/// save of all settings. Keys that name credentials (GlobalSettings::isSecretKey) stay out of
/// the settings export. GUI thread only.
class AbstractOnlineService : public QObject
{
    Q_OBJECT

public:
    /// The manager becomes the parent; the subclasses send their dialog requests through it.
    AbstractOnlineService(const QString &serviceId, AbstractManager *manager);
    ~AbstractOnlineService() override;

    QString serviceId() const { return m_serviceId; }

    /// The service's option map; empty when nothing (or no map) is stored under its id.
    QVariantMap getSettings() const;
    /// Replaces the service's option map in the settings object, without a change signal.
    void setSettings(const QVariantMap &options);

    /// A new, parentless buffer that the caller owns, positioned at 0 and holding the track in
    /// the format that fileName's ending selects (KML for "kml" in any case, else GPX). When
    /// the buffer cannot be opened it comes back unopened and empty.
    static QBuffer *writeTrackAsGpx(Track *track, const QString &fileName);

public slots:
    /// The caller is done with the service and must not touch it afterwards.
    virtual void release() = 0;
    /// Starts the upload of the track and returns at once; the caller keeps the track alive
    /// until trackUploadFinished.
    virtual void uploadTrackAsync(Track *track) = 0;

signals:
    void trackUploadFinished(Track *track);

protected:
    AbstractManager *m_manager;
    QPointer<GlobalSettings> m_settings;

private:
    const QString m_serviceId;
};
