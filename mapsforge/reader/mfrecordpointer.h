#pragma once

#include <QSharedPointer>
#include <QTypeInfo>

#include <cstddef>
#include <utility>

#include "mapsforge/reader/mfrecordowner.h"

/// A shared handle to one immutable record (MFWay, MFPointOfInterest), used like a
/// QSharedPointer to it. The record lives as long as any handle to it: a handle holds a
/// reference to the record's owner, which is either the store of all records of one map read
/// (a map file makes its records there, without an allocation each) or a holder of that one
/// record (create(), or a QSharedPointer handed in). So a shape or a label that keeps a
/// handle keeps the records of its read alive, never a dangling pointer into them.
template<typename Record>
class MFRecordPointer
{
public:
    MFRecordPointer() noexcept = default;
    MFRecordPointer(std::nullptr_t) noexcept {}
    /// `record` kept alive by `owner` (which takes a reference).
    MFRecordPointer(Record *record, const MFRecordOwner *owner)
        : record(record)
        , owner(record ? owner : nullptr)
    {
        if (this->owner)
            this->owner->ref();
    }
    /// The record of a QSharedPointer, kept alive by a copy of it.
    MFRecordPointer(const QSharedPointer<Record> &shared)
    {
        if (!shared)
            return;
        auto *holder = new SharedHolder(shared);
        record = shared.data();
        owner = holder;
        owner->ref();
    }
    MFRecordPointer(const MFRecordPointer &other) noexcept
        : record(other.record)
        , owner(other.owner)
    {
        if (owner)
            owner->ref();
    }
    MFRecordPointer(MFRecordPointer &&other) noexcept
        : record(std::exchange(other.record, nullptr))
        , owner(std::exchange(other.owner, nullptr))
    {
    }
    MFRecordPointer &operator=(MFRecordPointer other) noexcept
    {
        swap(other);
        return *this;
    }
    ~MFRecordPointer()
    {
        if (owner)
            owner->deref();
    }

    /// A record of its own, made from the arguments.
    template<typename... Arguments>
    static MFRecordPointer create(Arguments &&...arguments)
    {
        auto *holder = new ValueHolder(std::forward<Arguments>(arguments)...);
        return MFRecordPointer(&holder->record, holder);
    }

    void swap(MFRecordPointer &other) noexcept
    {
        std::swap(record, other.record);
        std::swap(owner, other.owner);
    }

    /// Lets go of the record.
    void reset() noexcept { MFRecordPointer().swap(*this); }
    void clear() noexcept { reset(); }

    Record *data() const noexcept { return record; }
    Record *get() const noexcept { return record; }
    Record *operator->() const noexcept { return record; }
    Record &operator*() const noexcept { return *record; }
    bool isNull() const noexcept { return !record; }
    explicit operator bool() const noexcept { return record; }
    bool operator!() const noexcept { return !record; }

    /// The same record (not equal ones: see Record::equals).
    friend bool operator==(const MFRecordPointer &a, const MFRecordPointer &b) noexcept { return a.record == b.record; }
    friend bool operator!=(const MFRecordPointer &a, const MFRecordPointer &b) noexcept { return a.record != b.record; }

private:
    struct SharedHolder : MFRecordOwner {
        explicit SharedHolder(const QSharedPointer<Record> &shared)
            : shared(shared)
        {
        }
        const QSharedPointer<Record> shared;
    };
    struct ValueHolder : MFRecordOwner {
        template<typename... Arguments>
        explicit ValueHolder(Arguments &&...arguments)
            : record(std::forward<Arguments>(arguments)...)
        {
        }
        Record record;
    };

    Record *record = nullptr;
    const MFRecordOwner *owner = nullptr;
};

// Two plain pointers: a vector of handles may move them as bytes.
template<typename Record>
Q_DECLARE_TYPEINFO_BODY(MFRecordPointer<Record>, Q_MOVABLE_TYPE);
