#pragma once

#include "platform/location/geotiledmapreply.h"

/// A reply the test finishes by hand. abort() counts its calls and, unless
/// finishOnAbort is false, finishes the reply like a cancelled transfer.
class TestTileReply : public GeoTiledMapReply
{
    Q_OBJECT
public:
    explicit TestTileReply(const GeoTileSpec &spec)
        : GeoTiledMapReply(spec)
    {
        ++s_alive;
    }
    ~TestTileReply() override { --s_alive; }

    void finishWith(const QByteArray &bytes, const QString &format = QStringLiteral("png"))
    {
        setMapImageData(bytes);
        setMapImageFormat(format);
        setFinished(true);
    }
    /// Finishes with a drawn tile, as a source on this machine answers it.
    void finishWithImage(const QImage &image)
    {
        setMapImage(image);
        setFinished(true);
    }
    void failWith(Error error, const QString &text)
    {
        setError(error, text);
        setFinished(true);
    }
    void abort() override
    {
        ++abortCount;
        if (finishOnAbort)
            setFinished(true);
    }

    int abortCount = 0;
    bool finishOnAbort = true;
    /// Replies alive now, over all tests of the process.
    static int s_alive;
};
