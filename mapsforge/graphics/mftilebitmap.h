#pragma once

#include <QtGlobal>

#include "mapsforge/graphics/mfbitmap.h"

/// A rendered (or decoded) map tile with its creation time and an optional expiration,
/// both in milliseconds since the epoch.
class MFTileBitmap : public MFBitmap
{
public:
    MFTileBitmap()
        : MFBitmap(1)
    {
    }

    virtual qint64 getTimestamp() const = 0;
    /// False when no expiration is set (0); otherwise whether now has reached it.
    virtual bool isExpired() const = 0;
    /// 0 means never.
    virtual void setExpiration(qint64 expiration) = 0;
    virtual void setTimestamp(qint64 timestamp) = 0;
};
