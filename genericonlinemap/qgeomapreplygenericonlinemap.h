#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include "platform/location/geotiledmapreply.h"

class MapRequestQueue;

/// The reply to an online or WMS tile: wraps the network transfer and finishes when it
/// does. Made without a transfer it is the empty finished reply (no data, no error), the
/// answer to every request the plugin cannot serve.
///
/// Outcomes of a transfer, each finishing the reply exactly once and taking it out of the
/// request queue:
/// - a 2xx answer with an image body in a tile format (GeoTileImageDecoder::formatOf, told
///   from the content): the body is the tile data, with that format;
/// - a 2xx answer with an empty body: a tile without content;
/// - a 2xx answer whose body is no image in a tile format (an HTML page, an SVG or TIFF
///   image, say): RE_ParseError;
/// - a 4xx answer other than 408 and 429 (a tile the server does not have or refuses):
///   RE_UnknownError with the status, which the fetcher base does not retry;
/// - a body above MAX_TILE_BYTES, announced by Content-Length or counted while it
///   arrives: the transfer is aborted and the reply fails with RE_UnknownError. Every
///   transfer (redirect hops included) holds at most READ_BUFFER_BYTES that this reply has
///   not read yet, so the limit holds while the GUI thread is busy too: Qt stops reading
///   from the server until the reply reads;
/// - a 2xx answer with a content encoding (which our managers never ask for, so
///   that nothing inflates past the limit): aborted at its head, RE_UnknownError;
/// - a head (all header fields together) above MAX_HEAD_BYTES: aborted at its head,
///   RE_UnknownError, however fast it arrived;
/// - a network error, 408, 429, another non-2xx status, the inactivity time-out of the
///   request or the overall deadline: RE_CommunicationError with the error text (the
///   fetcher base retries these);
/// - abort(): finished without data and without error.
/// Redirects: the request is sent without automatic redirects; with followRedirects()
/// the reply follows up to MAX_REDIRECTS of them itself (never from https to http), each
/// hop through the network access manager of its origin (getOriginNetworkAccessManager()),
/// and a hop to another origin (scheme, host or port) goes without the map's custom
/// headers, for the rest of the chain. A redirect that ends in a 404 counts as that 404. Without
/// followRedirects() a redirect status is a communication error.
/// The network reply is deleted later once finished, or when this reply goes first.
/// GUI thread only.
class QGeoMapReplyGenericOnlineMap : public GeoTiledMapReply
{
    Q_OBJECT
public:
    /// The most bytes one tile transfer may deliver.
    static constexpr qint64 MAX_TILE_BYTES = 4 * 1024 * 1024;
    /// The most bytes of a transfer's answer Qt holds that the reply has not read: a little
    /// more than a tile, so that a body one byte over the limit is seen at one read.
    static constexpr qint64 READ_BUFFER_BYTES = MAX_TILE_BYTES + 64 * 1024;
    /// The most bytes the header fields of one answer may hold together.
    static constexpr qint64 MAX_HEAD_BYTES = 64 * 1024;
    static constexpr int MAX_REDIRECTS = 10;

    QGeoMapReplyGenericOnlineMap(MapRequestQueue *queue, QNetworkReply *reply, const GeoTileSpec &spec,
                                 QObject *parent = nullptr);
    ~QGeoMapReplyGenericOnlineMap() override;

    /// Follows redirects; the named raw headers stay with the origin of the first request.
    void followRedirects(const QList<QByteArray> &customHeaders);
    /// The whole transfer, redirects included, fails as a communication error once this
    /// many ms have passed (0: no deadline). Counted from this call.
    void setDeadline(int milliseconds);

    /// Ends the transfer; the reply then finishes without data and without error.
    void abort() override;
    /// The transfer, null once it was handed back.
    QNetworkReply *networkReply() const { return m_reply; }
    /// Why a finished transfer failed, for telling the user: the network error of the last
    /// answer (TimeoutError for the time-out and the deadline, UnknownContentError for a 2xx
    /// body that is no image; NoError for a failure of the reply's own, such as a refused
    /// redirect or an oversized body) and its HTTP status (0 without one).
    QNetworkReply::NetworkError networkError() const { return m_networkError; }
    int httpStatus() const { return m_httpStatus; }

private slots:
    void networkReplyFinished();
    void networkReplyError(QNetworkReply::NetworkError error);

private:
    void attach(QNetworkReply *reply);
    void readBody();
    /// Refuses, as soon as the head is there, an encoded body and one announced too large.
    void checkHead();
    bool followRedirect(QNetworkReply *reply, int status);
    /// Ends the transfer at once and finishes the reply with the error.
    void fail(Error error, const QString &errorString);
    void releaseNetworkReply();
    void removeFromQueue();

    QPointer<MapRequestQueue> m_queue;
    QPointer<QNetworkReply> m_reply;
    QList<QByteArray> m_customHeaders;
    QByteArray m_body;
    QTimer m_deadline;
    int m_redirects = 0;
    bool m_followRedirects = false;
    bool m_abortRequested = false;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    int m_httpStatus = 0;
};
