#include "genericonlinemap/sqlite/oruxmaps/oruxmapsproviderthread.h"

#include <QImage>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "genericonlinemap/tilepluginlogging.h"

OruxmapsProviderThread::OruxmapsProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
}

OruxmapsProviderThread::~OruxmapsProviderThread()
{
    stopThread();
}

QString OruxmapsProviderThread::failureText()
{
    return QStringLiteral("Error while loading Oruxmaps tile.");
}

void OruxmapsProviderThread::run()
{
    serveRequests();
}

bool OruxmapsProviderThread::hasSource() const
{
    return m_file != nullptr;
}

void OruxmapsProviderThread::releaseSource()
{
    m_file.reset();
}

void OruxmapsProviderThread::openSource(const TileProviderPass &pass)
{
    const QString path = pass.map.fullMapFilePath;
    // The previous reader goes first, so that two maps are never open at once.
    m_file = std::make_unique<OruxmapsSqliteFile>(path);
    QString message;
    if (m_file->open(&message))
        return;
    m_file.reset();
    reportOpenError(path, openErrorText(path, message));
}

bool OruxmapsProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const GeoTileSpec &spec = pass.request.spec;
    const QImage image = m_file->getTile(spec.x(), spec.y(), spec.zoom(), pass.settings.mapsforgeTileSize,
                                         pass.settings.highQualityRasterRendering);
    if (image.isNull())
        return false;
    if (!encodePng(image, produced.data))
        qCWarning(lcTilePlugin) << "Error compressing Oruxmaps tile";
    return true;
}

#include "moc_oruxmapsproviderthread.cpp"
