#pragma once

#include <QList>
#include <QPointer>

#include "platform/location/geotilefetcher.h"
#include "testtilereply.h"

/// A fetcher whose answers the test chooses: numbered tile images at once, replies the
/// test finishes by hand, a null reply, or an error (optionally only for the first n
/// attempts). Records every spec it was asked for.
class TestTileFetcher : public GeoTileFetcher
{
    Q_OBJECT
public:
    enum Mode {
        M_ImmediateImage,
        M_Manual,
        M_Null,
        M_CommunicationError,
        M_ParseError,
        M_EmptyData
    };

    explicit TestTileFetcher(GeoTiledMappingEngine *engine)
        : GeoTileFetcher(engine)
    {
    }

    Mode mode = M_ImmediateImage;
    /// With M_CommunicationError: only this many attempts fail, then images come (-1: all fail).
    int failuresBeforeSuccess = -1;
    /// Pixel size of the generated images.
    int imageSize = 256;
    /// Each getTileImage() call takes at least this long (busy, like a slow plugin).
    int callMs = 0;
    QList<GeoTileSpec> asked;
    QList<QPointer<TestTileReply>> replies;

    using GeoTileFetcher::engine;

protected:
    GeoTiledMapReply *getTileImage(const GeoTileSpec &spec) override;

private:
    int m_failures = 0;
};
