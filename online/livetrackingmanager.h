#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractLiveTrackingService;
class AbstractLiveTrackingServiceList;
class BackgroundNetworkProcessor;
class SortedAbstractLiveTrackingServiceList;
class TrackPoint;

/// The live-tracking services that share the position and show other users. Created and
/// owned by the track manager, which hands it to the sensor manager for the recorded points.
///
/// The constructor creates the custom, the GPSies and the own service, in this order (so
/// their provider ids follow one another), all on the process-wide background processor; the
/// service list owns them, and sortedServices is its view by name. A service's pop-up offers
/// its settings form (a form dialog whose fields belong to the dialog), Start/Stop
/// tracking (Start says what is missing instead when the service cannot send) and, for a
/// service that polls, Start/Stop polling. The top menu's "Submit pending
/// now" sends the queued positions at once. GUI thread only.
class LiveTrackingManager : public AbstractListManager, public ListManagerInterface<AbstractLiveTrackingService>
{
    Q_OBJECT
    Q_PROPERTY(int activeSendingServicesCount READ activeSendingServicesCount NOTIFY activeSendingServicesCountChanged)
    Q_PROPERTY(AbstractLiveTrackingServiceList *services READ services CONSTANT)
    Q_PROPERTY(SortedAbstractLiveTrackingServiceList *sortedServices READ sortedServices CONSTANT)

public:
    explicit LiveTrackingManager(QObject *parent = nullptr);
    ~LiveTrackingManager() override;

    /// The number of services currently sending the position.
    int activeSendingServicesCount() const { return m_activeSendingServicesCount; }
    AbstractLiveTrackingServiceList *services() const { return m_services; }
    SortedAbstractLiveTrackingServiceList *sortedServices() const { return m_sortedServices; }

    /// Appends a service to the list, which becomes its parent, makes its dialog requests
    /// this manager's and counts it while it sends.
    void addService(AbstractLiveTrackingService *service);

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractLiveTrackingService *service) override;

    /// Hands a recorded or current position to the services that send: with force false to
    /// those whose isSendingRequired answers true for it, with force true to every service with
    /// sending on. Synchronous; the point is only lent for the call, so a service copies what
    /// it keeps.
    virtual void handleNewTrackPoint(TrackPoint *point, bool force);

    /// Shows the settings form of a service of the list as a form dialog; the form is deleted
    /// when the dialog is accepted or dismissed.
    void showServiceSettings(AbstractLiveTrackingService *service);
    /// Sends the queued positions now and says so in a toast.
    void submitPendingNow();

    /// Answers whether a position source exists that recorded positions can come from; the
    /// sensor manager hands it down. Without one every service counts as having a source.
    void setPositionSourceCheck(const std::function<bool()> &hasPositionSource);
    /// What keeps the service from sending, for the user (it has no address, there is no
    /// position source); empty when nothing does. Start tracking says it instead of starting.
    QString sendingProblem(AbstractLiveTrackingService *service) const;

public slots:
    bool update_activeSendingServicesCount(int activeSendingServicesCount);

signals:
    void activeSendingServicesCountChanged(int activeSendingServicesCount);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void countSendingServices();

    QPointer<BackgroundNetworkProcessor> m_processor;
    AbstractLiveTrackingServiceList *m_services;
    SortedAbstractLiveTrackingServiceList *m_sortedServices;
    int m_activeSendingServicesCount = 0;
    std::function<bool()> m_hasPositionSource;
};
