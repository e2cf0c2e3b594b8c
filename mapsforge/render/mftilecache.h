#pragma once

#include <QSet>
#include <QSharedPointer>

class MFRendererJob;
class MFTileBitmap;

/// The tile cache the renderer consults: which tiles are already drawn, and their bitmaps
/// where an implementation keeps them. Used on the thread of the renderer that owns it.
class MFTileCache
{
public:
    virtual ~MFTileCache() = default;

    virtual bool containsKey(const QSharedPointer<MFRendererJob> &job) = 0;
    virtual void destroy() = 0;
    virtual QSharedPointer<MFTileBitmap> get(const QSharedPointer<MFRendererJob> &job) = 0;
    virtual int getCapacity() = 0;
    virtual int getCapacityFirstLevel() = 0;
    virtual QSharedPointer<MFTileBitmap> getImmediately(const QSharedPointer<MFRendererJob> &job) = 0;
    virtual void purge() = 0;
    virtual void put(const QSharedPointer<MFRendererJob> &job, const QSharedPointer<MFTileBitmap> &bitmap) = 0;
    virtual void setWorkingSet(const QSet<QSharedPointer<MFRendererJob>> &jobs) = 0;
};
