#include "online/gpsieslivetrackingservice.h"

GPSiesLiveTrackingService::GPSiesLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, false, true, takeNextProviderId(), parent)
{
    update_name(QStringLiteral("gpsies.com"));
}

GPSiesLiveTrackingService::~GPSiesLiveTrackingService() = default;
