#pragma once

#include "online/abstractlivetrackingservice.h"

/// The program's own live-tracking service; it only sends. Created by the live-tracking manager
/// third, so its provider id is 102.
class VordanthisLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT

public:
    /// Takes the next provider id of the process-wide counter.
    explicit VordanthisLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~VordanthisLiveTrackingService() override;
};
