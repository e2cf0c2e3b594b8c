#include "online/customlivetrackingservice.h"

#include "ui/translator.h"

CustomLiveTrackingService::CustomLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, true, true, takeNextProviderId(), parent)
{
    update_name(Translator::instance()->strCustomService());
}

CustomLiveTrackingService::~CustomLiveTrackingService() = default;
