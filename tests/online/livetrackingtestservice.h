#pragma once

#include <QString>

#include "online/abstractlivetrackingservice.h"
#include "tracks/trackpoint.h"

// A live-tracking service for the tests: it sends through the shared sending operation when
// it has a template, and records what reached it.
class LiveTrackingTestService : public AbstractLiveTrackingService
{
public:
    LiveTrackingTestService(int providerId, bool supportsPolling = true, bool supportsSending = true,
                            BackgroundNetworkProcessor *processor = nullptr)
        : AbstractLiveTrackingService(processor, supportsPolling, supportsSending, providerId)
    {
        update_name(QStringLiteral("Test service %1").arg(providerId));
    }

    QString sendingAddress() override { return address; }

    void sendPositionAsync(TrackPoint *point) override
    {
        ++sends;
        sentLatitudes << point->latitude();
        if (!urlTemplate.isEmpty())
            sendPositionRequest(urlTemplate, first, second, point);
    }

    /// Where the service sends; empty: it has no address and cannot send.
    QString address = QStringLiteral("http://127.0.0.1/");
    QString urlTemplate;
    QString first;
    QString second;
    int sends = 0;
    QList<double> sentLatitudes;
    int polls = 0;

protected:
    void pollPositionsAsync() override { ++polls; }
};
