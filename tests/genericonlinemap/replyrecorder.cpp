#include "genericonlinemap/replyrecorder.h"

namespace {

void take(ReplyRecord &record, GeoTiledMapReply *reply)
{
    ++record.finished;
    record.error = reply->error();
    record.text = reply->errorString();
    record.data = reply->mapImageData();
    record.image = reply->mapImage();
    reply->deleteLater();
}

} // namespace

std::shared_ptr<ReplyRecord> ReplyRecorder::record(GeoTiledMapReply *reply)
{
    auto record = std::make_shared<ReplyRecord>();
    record->reply = reply;
    m_records.push_back(record);
    if (reply->isFinished()) {
        take(*record, reply);
        return record;
    }
    QObject::connect(reply, &GeoTiledMapReply::finished, reply, [record, reply]() { take(*record, reply); });
    return record;
}

int ReplyRecorder::liveCount() const
{
    int live = 0;
    for (const auto &record : m_records)
        live += record->reply ? 1 : 0;
    return live;
}

bool ReplyRecorder::anyFinishedTwice() const
{
    for (const auto &record : m_records) {
        if (record->finished > 1)
            return true;
    }
    return false;
}
