#pragma once

#include <QNetworkReply>
#include <QPointer>

#include "platform/location/geotiledmapreply.h"

class MapRequestQueue;

/// The reply to an online or WMS tile: wraps the network transfer and finishes when it
/// does. Made without a transfer it is the empty finished reply (no data, no error), the
/// answer to every request the plugin cannot serve.
///
/// Outcomes of a transfer, each finishing the reply exactly once and taking it out of the
/// request queue:
/// - a 2xx answer with an image body: the body is the tile data (format left to decoding);
/// - a 2xx answer with an empty body: a tile without content;
/// - a 2xx answer whose body is no image (an HTML page, say): RE_ParseError;
/// - a network error, a non-2xx status or the transfer time-out: RE_CommunicationError
///   with the error text (the fetcher base retries these);
/// - abort(): finished without data and without error.
/// Redirects are followed by the request (see the fetcher). The network reply is deleted
/// later once finished, or when this reply goes first. GUI thread only.
class QGeoMapReplyGenericOnlineMap : public GeoTiledMapReply
{
    Q_OBJECT
public:
    QGeoMapReplyGenericOnlineMap(MapRequestQueue *queue, QNetworkReply *reply, const GeoTileSpec &spec,
                                 QObject *parent = nullptr);
    ~QGeoMapReplyGenericOnlineMap() override;

    /// Ends the transfer; the reply then finishes without data and without error.
    void abort() override;
    /// The transfer, null once it was handed back.
    QNetworkReply *networkReply() const { return m_reply; }

private slots:
    void networkReplyFinished();
    void networkReplyError(QNetworkReply::NetworkError error);

private:
    void releaseNetworkReply();
    void removeFromQueue();

    QPointer<MapRequestQueue> m_queue;
    QPointer<QNetworkReply> m_reply;
    bool m_abortRequested = false;
};
