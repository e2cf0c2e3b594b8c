#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

/// Records of one kind made in place, in chunks that never move, so that a record's address
/// stays valid until clear() or the store's end; both destroy the records in the order made.
/// A store makes no allocation per record, and one that is cleared and filled again none at
/// all until it outgrows its chunks.
template<typename Record>
class MFRecordStore
{
public:
    MFRecordStore() = default;
    MFRecordStore(const MFRecordStore &) = delete;
    MFRecordStore &operator=(const MFRecordStore &) = delete;
    ~MFRecordStore() { clear(); }

    template<typename... Arguments>
    Record *emplace(Arguments &&...arguments)
    {
        if (used == chunks.size() * CHUNK_RECORDS)
            // Left uninitialised: a record is made in its place before it is read.
            chunks.push_back(std::unique_ptr<Chunk>(new Chunk));
        void *place = chunks[used / CHUNK_RECORDS]->bytes + (used % CHUNK_RECORDS) * sizeof(Record);
        Record *record = new (place) Record(std::forward<Arguments>(arguments)...);
        ++used;
        return record;
    }

    /// Destroys every record and keeps the chunks.
    void clear()
    {
        for (size_t i = 0; i < used; ++i)
            std::launder(
                reinterpret_cast<Record *>(chunks[i / CHUNK_RECORDS]->bytes + (i % CHUNK_RECORDS) * sizeof(Record)))
                ->~Record();
        used = 0;
    }

    size_t size() const { return used; }

private:
    static constexpr size_t CHUNK_RECORDS = 256;
    struct Chunk {
        alignas(Record) unsigned char bytes[CHUNK_RECORDS * sizeof(Record)];
    };

    std::vector<std::unique_ptr<Chunk>> chunks;
    size_t used = 0;
};
