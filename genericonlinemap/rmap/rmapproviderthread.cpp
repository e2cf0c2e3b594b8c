#include "genericonlinemap/rmap/rmapproviderthread.h"

#include <QImage>

#include "genericonlinemap/rmap/rmapfile.h"
#include "genericonlinemap/tilepluginlogging.h"

RMapProviderThread::RMapProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
}

RMapProviderThread::~RMapProviderThread()
{
    stopThread();
}

QString RMapProviderThread::failureText()
{
    return QStringLiteral("Error while loading rmap tile.");
}

void RMapProviderThread::run()
{
    serveRequests();
}

bool RMapProviderThread::hasSource() const
{
    return m_file != nullptr;
}

void RMapProviderThread::releaseSource()
{
    m_file.reset();
}

void RMapProviderThread::openSource(const TileProviderPass &pass)
{
    const QString path = pass.map.fullMapFilePath;
    auto file = std::make_unique<RMapFile>();
    if (file->open(path)) {
        m_file = std::move(file);
        return;
    }
    m_file.reset();
    reportOpenError(path, openErrorText(path));
}

bool RMapProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const GeoTileSpec &spec = pass.request.spec;
    const QImage image = m_file->getTile(spec.x(), spec.y(), spec.zoom(), pass.settings.mapsforgeTileSize,
                                         pass.settings.highQualityRasterRendering);
    if (image.isNull())
        return false;
    if (!encodePng(image, produced.data)) {
        qCWarning(lcTilePlugin) << "Error compressing rmap tile";
        produced.data.clear();
    }
    return true;
}

#include "moc_rmapproviderthread.cpp"
