#include "testtilefetcher.h"

#include <QElapsedTimer>

#include "numberedtiles.h"

GeoTiledMapReply *TestTileFetcher::getTileImage(const GeoTileSpec &spec)
{
    asked.append(spec);
    if (callMs > 0) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < callMs) {
        }
    }
    if (mode == M_Null)
        return nullptr;
    auto *reply = new TestTileReply(spec);
    replies.append(reply);
    switch (mode) {
    case M_ImmediateImage:
        reply->finishWith(NumberedTiles::encoded(spec, imageSize), QStringLiteral("png"));
        break;
    case M_EmptyData:
        reply->finishWith(QByteArray());
        break;
    case M_CommunicationError:
        if (failuresBeforeSuccess >= 0 && m_failures >= failuresBeforeSuccess) {
            reply->finishWith(NumberedTiles::encoded(spec, imageSize));
        } else {
            ++m_failures;
            reply->failWith(GeoTiledMapReply::RE_CommunicationError, QStringLiteral("connection refused"));
        }
        break;
    case M_ParseError:
        reply->failWith(GeoTiledMapReply::RE_ParseError, QStringLiteral("bad tile"));
        break;
    case M_Manual:
    case M_Null:
        break;
    }
    return reply;
}

#include "moc_testtilefetcher.cpp"
