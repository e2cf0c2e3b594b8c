#include "mapsforge/hillshading/mfhgtcache.h"

#include <cmath>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mffilter.h"

QSharedPointer<MFLazyFuture> MFHgtCache::FutureLru::markUsed(const QSharedPointer<MFLazyFuture> &future)
{
    if (size < 1 || !future)
        return future;
    list.removeOne(future);
    list.append(future);
    if (list.size() > size)
        return list.takeFirst();
    return QSharedPointer<MFLazyFuture>();
}

void MFHgtCache::FutureLru::append(const QSharedPointer<MFLazyFuture> &future)
{
    if (size >= 1)
        list.append(future);
}

MFHgtCache::LoadUnmergedFuture::LoadUnmergedFuture(MFHgtCache *cache, MFHgtFileInfo *fileInfo)
    : MFLazyFuture(LoadUnmerged)
    , cache(cache)
    , fileInfo(fileInfo)
{
}

QSharedPointer<MFHillshadingBitmap> MFHgtCache::LoadUnmergedFuture::calculate()
{
    const QSharedPointer<MFShadingGrid> grid =
        cache->algorithm->computeRawShading(fileInfo, cache->interpolationOverlap ? 1 : 0);
    if (!grid)
        return QSharedPointer<MFHillshadingBitmap>();
    grid->fillBorders();
    return cache->graphicFactory->createMonoBitmap(grid->width, grid->height, grid->bytes, grid->padding, *fileInfo);
}

MFHgtCache::MergeOverlapFuture::MergeOverlapFuture(MFHgtCache *cache, MFHgtFileInfo *fileInfo,
                                                   const QSharedPointer<MFLazyFuture> &loadFuture)
    : MFLazyFuture(MergeOverlap)
    , cache(cache)
    , fileInfo(fileInfo)
    , loadFuture(loadFuture)
{
}

QSharedPointer<MFHillshadingBitmap> MFHgtCache::MergeOverlapFuture::calculate()
{
    const QSharedPointer<MFHillshadingBitmap> bitmap = loadFuture->get();
    if (!bitmap)
        return bitmap;
    for (MFShadingBorder border :
         {MFShadingBorder::WEST, MFShadingBorder::NORTH, MFShadingBorder::EAST, MFShadingBorder::SOUTH})
        cache->mergeBorder(bitmap, fileInfo->getNeighbour(border), border);
    return bitmap;
}

MFHgtCache::MFHgtCache(const QString &demFolder, bool interpolationOverlap,
                       const QSharedPointer<MFGraphicFactory> &graphicFactory,
                       const QSharedPointer<MFShadingAlgorithm> &algorithm, int mainCacheSize, int neighborCacheSize)
    : demFolder(demFolder)
    , interpolationOverlap(interpolationOverlap)
    , algorithm(algorithm)
    , mainCacheSize(mainCacheSize)
    , neighborCacheSize(neighborCacheSize)
    , graphicFactory(graphicFactory)
    , mainLru(new FutureLru(mainCacheSize))
    , secondaryLru(interpolationOverlap ? new FutureLru(neighborCacheSize) : nullptr)
    , namePattern(QStringLiteral("(n|s)(\\d{1,2})(e|w)(\\d{1,3})\\.hgt"), QRegularExpression::CaseInsensitiveOption)
{
    crawl(demFolder);
    if (!problems.isEmpty())
        qCWarning(lcMapsforge).nospace() << "Mapsforge HGT crawl problems: " << problems;
}

MFHgtCache::~MFHgtCache() = default;

QSharedPointer<MFHillshadingBitmap> MFHgtCache::getHillshadingBitmap(int latitude, int longitude, double pxPerLat,
                                                                     double pxPerLon)
{
    const QSharedPointer<MFHgtFileInfo> info = hgtFiles.value(MFHgtTileKey(latitude, longitude));
    if (!info)
        return QSharedPointer<MFHillshadingBitmap>();
    return info->getBitmapFuture(pxPerLat, pxPerLon)->get();
}

void MFHgtCache::crawl(const QString &path)
{
    const QFileInfo entry(path);
    if (!entry.exists())
        return;
    if (entry.isDir()) {
        // Only entries named *.hgt, folders included, are visited.
        const QDir folder(path, QStringLiteral("*.hgt"), QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &child : folder.entryInfoList())
            crawl(child.filePath());
        return;
    }
    const QRegularExpressionMatch match = namePattern.match(entry.fileName());
    if (!match.hasMatch())
        return;
    int latitude = match.captured(2).toInt();
    int longitude = match.captured(4).toInt();
    if (match.captured(1).toLower() != QLatin1String("n"))
        latitude = -latitude;
    if (match.captured(3).toLower() != QLatin1String("e"))
        longitude = -longitude;

    const qint64 size = entry.size();
    // An empty file has no samples: its cell stays without data.
    if (size < 2)
        return;
    const qint64 shorts = size / 2;
    const qint64 side = qint64(std::sqrt(double(shorts)));
    if (side * side != shorts) {
        problems << QStringLiteral("%1 length in shorts (%2) is not a square number").arg(entry.fileName()).arg(shorts);
        return;
    }
    if (side > MAX_SAMPLES_PER_SIDE) {
        problems << QStringLiteral("%1 has %2 samples per side, more than %3")
                        .arg(entry.fileName())
                        .arg(side)
                        .arg(MAX_SAMPLES_PER_SIDE);
        return;
    }
    const MFHgtTileKey key(latitude, longitude);
    const QSharedPointer<MFHgtFileInfo> existing = hgtFiles.value(key);
    if (!existing || existing->getSize() < size) {
        hgtFiles.insert(key, QSharedPointer<MFHgtFileInfo>::create(new QFile(entry.absoluteFilePath()), latitude - 1,
                                                                   longitude, latitude, longitude + 1, this));
    }
}

void MFHgtCache::mergeBorder(const QSharedPointer<MFHillshadingBitmap> &bitmap,
                             const QSharedPointer<MFHgtFileInfo> &neighbour, MFShadingBorder border)
{
    const int padding = bitmap->getPadding();
    if (padding < 1 || !neighbour)
        return;
    const QSharedPointer<MFLazyFuture> partner = neighbour->getMergePartner();
    const QSharedPointer<MFHillshadingBitmap> other = partner ? partner->get() : QSharedPointer<MFHillshadingBitmap>();
    if (!other)
        return;
    copyNeighbourEdge(bitmap, other, border, padding, graphicFactory->createCanvas());
}

void MFHgtCache::copyNeighbourEdge(const QSharedPointer<MFHillshadingBitmap> &bitmap,
                                   const QSharedPointer<MFHillshadingBitmap> &other, MFShadingBorder border,
                                   int padding, const QSharedPointer<MFCanvas> &canvas)
{
    const int p = padding;
    const int width = bitmap->getWidth();
    const int height = bitmap->getHeight();
    const int otherWidth = other->getWidth();
    const int otherHeight = other->getHeight();
    canvas->setBitmap(bitmap);
    switch (border) {
    case MFShadingBorder::WEST:
        canvas->setClip(0, p, p, height - 2 * p);
        canvas->drawBitmap(other, 2 * p - otherWidth, 0, MFFilter::NONE);
        break;
    case MFShadingBorder::EAST:
        canvas->setClip(width - p, p, p, height - 2 * p);
        canvas->drawBitmap(other, otherWidth - 2 * p, 0, MFFilter::NONE);
        break;
    case MFShadingBorder::NORTH:
        canvas->setClip(p, 0, width - 2 * p, p);
        canvas->drawBitmap(other, 0, 2 * p - otherHeight, MFFilter::NONE);
        break;
    case MFShadingBorder::SOUTH:
        canvas->setClip(p, height - p, width - 2 * p, p);
        canvas->drawBitmap(other, 0, otherHeight - 2 * p, MFFilter::NONE);
        break;
    }
    canvas->destroy();
}
