#include "online/vordanthislivetrackingservice.h"

VordanthisLiveTrackingService::VordanthisLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, false, true, takeNextProviderId(), parent)
{
    update_name(QStringLiteral("Vordanthis Tracking Service"));
}

VordanthisLiveTrackingService::~VordanthisLiveTrackingService() = default;
