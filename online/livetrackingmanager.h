#pragma once

#include <QObject>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractLiveTrackingService;
class TrackPoint;

/// The live-tracking services that share the position and show other users. Created and
/// owned by the track manager. GUI thread only.
class LiveTrackingManager : public AbstractListManager, public ListManagerInterface<AbstractLiveTrackingService>
{
    Q_OBJECT
    Q_PROPERTY(int activeSendingServicesCount READ activeSendingServicesCount NOTIFY activeSendingServicesCountChanged)

public:
    explicit LiveTrackingManager(QObject *parent = nullptr);
    ~LiveTrackingManager() override;

    /// The number of services currently sending the position.
    int activeSendingServicesCount() const { return m_activeSendingServicesCount; }

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractLiveTrackingService *service) override;

    /// Hands a recorded or current position to the services that send: with force false to
    /// those that ask for every recorded point, with force true to every service with sending
    /// on. Synchronous; the point is only lent for the call, so a service copies what it keeps.
    virtual void handleNewTrackPoint(TrackPoint *point, bool force);

public slots:
    bool update_activeSendingServicesCount(int activeSendingServicesCount);

signals:
    void activeSendingServicesCountChanged(int activeSendingServicesCount);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    int m_activeSendingServicesCount = 0;
};
