#pragma once

#include "online/abstractlivetrackingservice.h"

/// The GPSies live-tracking service; it only sends. Created by the live-tracking manager second,
/// so its provider id is 101.
class GPSiesLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT

public:
    /// Takes the next provider id of the process-wide counter.
    explicit GPSiesLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~GPSiesLiveTrackingService() override;
};
