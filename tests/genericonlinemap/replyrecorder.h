#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "platform/location/geotiledmapreply.h"

/// What became of one tile reply, written when it finished.
struct ReplyRecord {
    /// Null once the reply was deleted.
    QPointer<GeoTiledMapReply> reply;
    int finished = 0;
    GeoTiledMapReply::Error error = GeoTiledMapReply::RE_NoError;
    QString text;
    QByteArray data;
    /// The drawn tile of a reply that carries one.
    QImage image;
};

/// Takes replies as the fetcher base does: records each one's outcome when it finishes
/// and deletes it then (deleteLater), so that a test can tell that no reply was left
/// unfinished or alive.
class ReplyRecorder
{
public:
    /// Takes the reply over; one that is finished already is recorded at once.
    std::shared_ptr<ReplyRecord> record(GeoTiledMapReply *reply);
    /// Replies recorded and not yet deleted.
    int liveCount() const;
    /// Whether some reply finished more than once.
    bool anyFinishedTwice() const;
    void clear() { m_records.clear(); }

private:
    std::vector<std::shared_ptr<ReplyRecord>> m_records;
};
