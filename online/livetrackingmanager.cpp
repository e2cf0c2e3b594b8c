#include "online/livetrackingmanager.h"

#include <functional>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "online/abstractlivetrackingservice.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/customlivetrackingservice.h"
#include "online/gpsieslivetrackingservice.h"
#include "online/sortedabstractlivetrackingservicelist.h"
#include "online/vordanthislivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

LiveTrackingManager::LiveTrackingManager(QObject *parent)
    : AbstractListManager(parent)
    , m_processor(BackgroundNetworkProcessor::instance())
    , m_services(new AbstractLiveTrackingServiceList(this))
    , m_sortedServices(new SortedAbstractLiveTrackingServiceList(this))
{
    m_sortedServices->setSourceModel(m_services);
    addService(new CustomLiveTrackingService(m_processor));
    addService(new GPSiesLiveTrackingService(m_processor));
    addService(new VordanthisLiveTrackingService(m_processor));
    updateMenus();
}

LiveTrackingManager::~LiveTrackingManager() = default;

void LiveTrackingManager::addService(AbstractLiveTrackingService *service)
{
    if (!service || m_services->contains(service))
        return;
    connect(service, &AbstractLiveTrackingService::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(service, &AbstractLiveTrackingService::showTextInputDialog, this, &AbstractManager::showTextInputDialog);
    connect(service, &AbstractLiveTrackingService::showToast, this,
            [this](const QString &message, bool useAlternativeColor) { emit showToast(message, useAlternativeColor); });
    connect(service, &AbstractLiveTrackingService::sendingEnabledChanged, this,
            &LiveTrackingManager::countSendingServices);
    m_services->append(service);
    countSendingServices();
}

void LiveTrackingManager::countSendingServices()
{
    int count = 0;
    for (int i = 0; i < m_services->count(); ++i) {
        const AbstractLiveTrackingService *service = m_services->at(i);
        if (service && service->supportsSending() && service->sendingEnabled())
            ++count;
    }
    update_activeSendingServicesCount(count);
}

void LiveTrackingManager::handleNewTrackPoint(TrackPoint *point, bool force)
{
    if (!point || m_activeSendingServicesCount == 0)
        return;
    for (int i = 0; i < m_services->count(); ++i) {
        AbstractLiveTrackingService *service = m_services->at(i);
        if (!service || !service->supportsSending())
            continue;
        if (force ? service->sendingEnabled() : service->isSendingRequired(point))
            service->sendPosition(point);
    }
}

void LiveTrackingManager::createPopupMenuForListEntry(AbstractLiveTrackingService *service)
{
    popupMenuEntries()->clear();
    if (!service || !m_services->contains(service))
        return;
    const QPointer<AbstractLiveTrackingService> guarded(service);
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    // An entry triggered after its service has gone does nothing.
    const auto addEntry = [this, guarded](const QString &title, const QString &icon,
                                          const std::function<void(AbstractLiveTrackingService *)> &action) {
        MenuInfoItem *entry = popupMenuEntries()->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        connect(entry, &MenuInfoItem::triggered, this, [guarded, action]() {
            if (guarded)
                action(guarded);
        });
    };
    addEntry(translator->strSettings(), symbols->fa_cog(),
             [this](AbstractLiveTrackingService *s) { showServiceSettings(s); });
    if (service->supportsSending()) {
        const bool sending = service->sendingEnabled();
        addEntry(sending ? translator->strStopTracking() : translator->strStartTracking(),
                 sending ? symbols->fa_stop() : symbols->fa_play(), [this, sending](AbstractLiveTrackingService *s) {
                     const QString problem = sending ? QString() : sendingProblem(s);
                     if (!problem.isEmpty()) {
                         emit showMessageDialog(s->name(), problem);
                         return;
                     }
                     s->update_sendingEnabled(!sending);
                 });
    }
    if (service->supportsPolling()) {
        const bool polling = service->pollingEnabled();
        addEntry(polling ? translator->strStopPolling() : translator->strStartPolling(),
                 polling ? symbols->fa_eye_slash() : symbols->fa_eye(),
                 [polling](AbstractLiveTrackingService *s) { s->update_pollingEnabled(!polling); });
    }
}

void LiveTrackingManager::showServiceSettings(AbstractLiveTrackingService *service)
{
    if (!service || !m_services->contains(service))
        return;
    auto *fields = new GenericFieldList(this);
    service->showSettingsDialog(fields);
    const QPointer<GenericFieldList> form(fields);
    const auto finish = [form]() {
        if (!form)
            return;
        emit form->editingFinished();
        form->deleteLater();
    };
    connect(fields, &GenericFieldList::save, this, finish);
    connect(fields, &GenericFieldList::cancel, this, finish);
    emit showFieldEditDialog(service->name(), fields, false);
}

void LiveTrackingManager::setPositionSourceCheck(const std::function<bool()> &hasPositionSource)
{
    m_hasPositionSource = hasPositionSource;
}

QString LiveTrackingManager::sendingProblem(AbstractLiveTrackingService *service) const
{
    if (!service)
        return QString();
    Translator *texts = Translator::instance();
    if (service->sendingAddress().isEmpty())
        return service->missingAddressText();
    if (m_hasPositionSource && !m_hasPositionSource())
        return texts->strLiveTrackingNoPositionSource().arg(service->name());
    return QString();
}

void LiveTrackingManager::submitPendingNow()
{
    if (m_processor)
        m_processor->processNow();
    emit showToast(Translator::instance()->strAllPendingJobsAreUploaded(), false);
}

bool LiveTrackingManager::update_activeSendingServicesCount(int activeSendingServicesCount)
{
    if (m_activeSendingServicesCount == activeSendingServicesCount)
        return false;
    m_activeSendingServicesCount = activeSendingServicesCount;
    emit activeSendingServicesCountChanged(m_activeSendingServicesCount);
    return true;
}

void LiveTrackingManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    topMenus()->clear();
    bottomMenus()->clear();
    MenuInfoItem *submit = topMenus()->createItem(translator->strSubmitPendingNow(), symbols->fa_cloud_upload(), true,
                                                  MenuInfoItem::MT_Icon);
    connect(submit, &MenuInfoItem::triggered, this, &LiveTrackingManager::submitPendingNow);
    addCloseMenuEntry();
}

#include "moc_livetrackingmanager.cpp"
