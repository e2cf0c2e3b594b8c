#pragma once

#include "online/abstractlivetrackingservice.h"

/// The user-defined live-tracking service: positions sent to and polled from addresses the user
/// enters. Created by the live-tracking manager first, so its provider id is 100.
class CustomLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT

public:
    /// Takes the next provider id of the process-wide counter.
    explicit CustomLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~CustomLiveTrackingService() override;
};
