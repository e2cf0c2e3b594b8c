#include "elevation/hgtelevationdataprovider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "elevation/elevationlogging.h"
#include "elevation/hgtfilecache.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {

constexpr int VOID_SAMPLE = -32768;
constexpr int LOWEST_REAL_SAMPLE = -10000;
constexpr int STANDARD_SIDE_3_ARC_SECONDS = 1201;
// Missing files named in one message; a longer list ends with an ellipsis.
constexpr int MAX_NAMED_FILES = 20;

bool insideWorld(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90.0 && latitude <= 90.0
           && longitude >= -180.0 && longitude <= 180.0;
}

QString cellFileName(int latitudeCell, int longitudeCell)
{
    return QString::asprintf("%c%02d%c%03d.hgt", latitudeCell < 0 ? 'S' : 'N', std::abs(latitudeCell),
                             longitudeCell < 0 ? 'W' : 'E', std::abs(longitudeCell));
}

// The look-up of one call on the global thread pool. Runs of coordinates in one cell reuse
// the entry of the cell; every cell is fetched from the cache at most once per call.
AbstractElevationDataProvider::Lookup lookUp(const QList<QGeoCoordinate> &coordinates, const QString &folder,
                                             const std::shared_ptr<HgtFileCache> &cache)
{
    AbstractElevationDataProvider::Lookup lookup;
    lookup.altitudes.reserve(coordinates.size());
    QHash<qint64, HgtTileEntry> cells;
    QSet<QString> reported;
    qint64 currentKey = -1;
    HgtTileEntry current;
    for (const QGeoCoordinate &coordinate : coordinates) {
        const double latitude = coordinate.latitude();
        const double longitude = coordinate.longitude();
        if (!insideWorld(latitude, longitude) || folder.isEmpty()) {
            lookup.altitudes.append(AbstractElevationDataProvider::NO_DATA);
            continue;
        }
        const int latitudeCell = int(std::floor(latitude));
        const int longitudeCell = int(std::floor(longitude));
        const qint64 key = qint64(latitudeCell + 90) * 1000 + (longitudeCell + 180);
        if (key != currentKey) {
            currentKey = key;
            const auto known = cells.constFind(key);
            if (known != cells.constEnd()) {
                current = *known;
            } else {
                const QString name = cellFileName(latitudeCell, longitudeCell);
                const QString path = folder + QDir::separator() + name;
                current = cache->fetch(path);
                cells.insert(key, current);
                if (current.data.isEmpty() && !reported.contains(name)) {
                    reported.insert(name);
                    if (QFileInfo::exists(path))
                        qCWarning(lcElevation) << "Elevation file not usable (not 2 x side x side bytes):" << path;
                    else
                        lookup.missingFiles.append(name);
                }
            }
        }
        if (current.data.isEmpty()) {
            lookup.altitudes.append(AbstractElevationDataProvider::NO_DATA);
            continue;
        }
        lookup.altitudes.append(HgtElevationDataProvider::getInterpolatedAltitude(
            latitude, longitude, current.arcSecondsPerSample, current.samplesPerSide, &current.data));
    }
    return lookup;
}

} // namespace

HgtElevationDataProvider::HgtElevationDataProvider(QObject *parent)
    : AbstractElevationDataProvider(parent)
    , m_cache(std::make_shared<HgtFileCache>(CACHE_BYTES))
{
    GlobalSettings *settings = GlobalSettings::instance();
    m_folder = settings->elevationDataCachePath();
    connect(settings, &GlobalSettings::elevationDataCachePathChanged, this, &HgtElevationDataProvider::setFolder);
}

HgtElevationDataProvider::HgtElevationDataProvider(const QString &folder, QObject *parent)
    : AbstractElevationDataProvider(parent)
    , m_folder(folder)
    , m_cache(std::make_shared<HgtFileCache>(CACHE_BYTES))
{
}

HgtElevationDataProvider::~HgtElevationDataProvider() = default;

void HgtElevationDataProvider::setFolder(const QString &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    m_cache->clear();
}

QString HgtElevationDataProvider::getHgtFileName(const QGeoCoordinate &coordinate, bool withPath) const
{
    if (!insideWorld(coordinate.latitude(), coordinate.longitude()))
        return QString();
    const QString name = cellFileName(int(std::floor(coordinate.latitude())), int(std::floor(coordinate.longitude())));
    if (!withPath)
        return name;
    if (m_folder.isEmpty())
        return QString();
    return m_folder + QDir::separator() + name;
}

QByteArray HgtElevationDataProvider::loadHgtFile(const QString &path, int *arcSecondsPerSample, int *samplesPerSide,
                                                 bool readData)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QByteArray();
    const qint64 size = info.size();
    constexpr qint64 maxBytes = qint64(MAX_SAMPLES_PER_SIDE) * MAX_SAMPLES_PER_SIDE * 2;
    if (size <= 0 || size > maxBytes)
        return QByteArray();
    const qint64 side = qint64(std::ceil(std::sqrt(double(size / 2))));
    if (side * side * 2 != size)
        return QByteArray();
    if (samplesPerSide)
        *samplesPerSide = int(side);
    if (arcSecondsPerSample)
        *arcSecondsPerSample = side == STANDARD_SIDE_3_ARC_SECONDS ? 3 : 1;
    if (!readData)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcElevation) << "Elevation file not readable:" << path << file.errorString();
        return QByteArray();
    }
    // Read no more than the size checked above, and nothing when the file changed meanwhile.
    const QByteArray data = file.read(size);
    if (data.size() != size || !file.atEnd())
        return QByteArray();
    return data;
}

float HgtElevationDataProvider::getInterpolatedAltitude(double latitude, double longitude, int arcSecondsPerSample,
                                                        int samplesPerSide, const QByteArray *data)
{
    Q_UNUSED(arcSecondsPerSample)
    if (!data || samplesPerSide < 2 || !std::isfinite(latitude) || !std::isfinite(longitude))
        return float(VOID_SAMPLE);
    const double row = (std::floor(latitude) + 1.0 - latitude) * (samplesPerSide - 1);
    const double column = (longitude - std::floor(longitude)) * (samplesPerSide - 1);
    const int row0 = int(std::floor(row));
    const int column0 = int(std::floor(column));
    const double rowFraction = row - row0;
    const double columnFraction = column - column0;

    const auto *bytes = reinterpret_cast<const uchar *>(data->constData());
    const qint64 byteCount = data->size();
    const auto sample = [&](int r, int c) -> int {
        if (r < 0 || c < 0 || r >= samplesPerSide || c >= samplesPerSide)
            return VOID_SAMPLE;
        const qint64 offset = (qint64(r) * samplesPerSide + c) * 2;
        if (offset + 1 >= byteCount)
            return VOID_SAMPLE;
        return qint16(quint16(bytes[offset] << 8 | bytes[offset + 1]));
    };
    int samples[4] = {sample(row0, column0), sample(row0, column0 + 1), sample(row0 + 1, column0),
                      sample(row0 + 1, column0 + 1)};
    const int highest = *std::max_element(std::begin(samples), std::end(samples));
    for (int &value : samples) {
        if (value < LOWEST_REAL_SAMPLE)
            value = highest;
    }
    const double north = samples[0] * (1.0 - columnFraction) + samples[1] * columnFraction;
    const double south = samples[2] * (1.0 - columnFraction) + samples[3] * columnFraction;
    return float(north * (1.0 - rowFraction) + south * rowFraction);
}

AbstractElevationDataProvider::LookupJob
HgtElevationDataProvider::createLookupJob(const QList<QGeoCoordinate> &coordinates)
{
    const QString folder = m_folder;
    const std::shared_ptr<HgtFileCache> cache = m_cache;
    return [coordinates, folder, cache]() { return lookUp(coordinates, folder, cache); };
}

void HgtElevationDataProvider::deliverLookup(const Lookup &lookup, const QList<QGeoCoordinate> &coordinates)
{
    if (!lookup.missingFiles.isEmpty() && !silentMode()) {
        QStringList names = lookup.missingFiles.mid(0, MAX_NAMED_FILES);
        if (lookup.missingFiles.size() > MAX_NAMED_FILES)
            names.append(QStringLiteral("…"));
        Translator *texts = Translator::instance();
        const QString message = texts->strElevationFilesNotInFolder().arg(QDir::toNativeSeparators(m_folder))
                                + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
        emit showMessageDialog(texts->strMissingElevationFiles(), message);
    }
    AbstractElevationDataProvider::deliverLookup(lookup, coordinates);
}

#include "moc_hgtelevationdataprovider.cpp"
