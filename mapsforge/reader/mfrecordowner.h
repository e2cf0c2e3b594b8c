#pragma once

#include <QAtomicInt>

/// What keeps records of a map read alive for the MFRecordPointer handles to them: counted by
/// the handles (and by whoever else takes a reference), deleted with the last reference, on
/// whichever thread drops it. Subclasses own the records.
class MFRecordOwner
{
public:
    MFRecordOwner() = default;
    MFRecordOwner(const MFRecordOwner &) = delete;
    MFRecordOwner &operator=(const MFRecordOwner &) = delete;
    virtual ~MFRecordOwner() = default;

    void ref() const { references.ref(); }
    void deref() const
    {
        if (!references.deref())
            delete this;
    }
    /// Whether one reference is all there is. When the one asking holds it, nobody else can
    /// take another; what the others did with the records before they let go happens before
    /// the answer true (acquire).
    bool isOnlyReference() const { return references.loadAcquire() == 1; }

private:
    mutable QAtomicInt references{0};
};
