#pragma once

#include <QSharedPointer>

#include "mapsforge/graphics/mfhillshadingbitmap.h"

/// A hill-shading bitmap computed on first demand, in the calling thread.
class MFLazyFuture
{
public:
    /// The kinds of future.
    enum Kind : int {
        LoadUnmerged = 0,
        MergeOverlap = 1,
    };

    explicit MFLazyFuture(int kind)
        : kind(kind)
    {
    }
    virtual ~MFLazyFuture() = default;

    /// The bitmap, computed now when there is none yet. A null result is not remembered:
    /// the next call tries again.
    QSharedPointer<MFHillshadingBitmap> get()
    {
        if (!result)
            result = calculate();
        return result;
    }
    /// The bitmap when it has been computed, else null.
    QSharedPointer<MFHillshadingBitmap> peek() const { return result; }
    int getKind() const { return kind; }

protected:
    virtual QSharedPointer<MFHillshadingBitmap> calculate() = 0;

private:
    QSharedPointer<MFHillshadingBitmap> result;
    int kind;
};
