#pragma once

#include <QByteArray>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "genericonlinemap/providertilerequest.h"
#include "genericonlinemap/tilerequeststate.h"
#include "platform/location/geotiledmapreply.h"

class MapRequestQueue;

/// The reply to a tile that a provider thread produces later, or that the fetcher draws
/// itself and fills at once: the encoded tile (image format "png") or the drawn image.
///
/// Life of a provider request: the fetcher creates the reply, adds it to its request
/// queue and hands request() to the provider thread. The provider thread takes the
/// request (tryStart() on the shared state) and produces the tile; the provider's delivery
/// on the GUI thread (one for all answers gathered meanwhile) hands the answer to
/// slot_imageData(), slot_image() or slot_error(), which take the reply out of the queue and
/// finish it. abort() before the provider took the request
/// finishes the reply at once without data; abort() while the provider works leaves it
/// unfinished until the answer arrives, which then finishes it with the error
/// "Request aborted." and no data. So every reply finishes once its provider answers.
/// Replies live on the GUI thread; the fetcher's base owns and deletes them.
class GenericGeoTiledMapReply : public GeoTiledMapReply
{
    Q_OBJECT
public:
    GenericGeoTiledMapReply(MapRequestQueue *queue, const GeoTileSpec &spec, QObject *parent = nullptr);
    ~GenericGeoTiledMapReply() override;

    /// The entry for a provider thread's queue: spec copy, shared state, guarded reply.
    ProviderTileRequest request();

    void abort() override;
    /// GUI thread: marks the request in progress or, with false, no longer in progress.
    void setInProgress(bool inProgress);
    bool isInProgress() const { return m_state->isInProgress(); }

public slots:
    void slot_imageData(const QByteArray &data);
    /// The tile as drawn, handed on unencoded.
    void slot_image(const QImage &image);
    void slot_error(const QString &message);

private slots:
    void removeFromQueue();

private:
    void finishWith(const QByteArray &data, const QImage &image);

    QPointer<MapRequestQueue> m_queue;
    QSharedPointer<TileRequestState> m_state;
};
