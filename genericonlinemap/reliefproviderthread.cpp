#include "genericonlinemap/reliefproviderthread.h"

#include <QDateTime>
#include <QGeoCoordinate>

#include <cmath>
#include <cstring>

#include "elevation/hgtelevationdataprovider.h"
#include "elevation/reliefobjectlist.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"

const QString ReliefProviderThread::minHeightKey = QStringLiteral("minheight");
const QString ReliefProviderThread::maxHeightKey = QStringLiteral("maxheight");
const QString ReliefProviderThread::colorModeKey = QStringLiteral("colormode");
const QString ReliefProviderThread::colorTableKey = QStringLiteral("colortable");

namespace {

// Tile sides beyond this are not drawn (a setting from outside must not allocate gigabytes).
constexpr int MAX_RELIEF_TILE_SIZE = 4096;

int truncatedOr(const QVariant &value, int fallback)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number))
        return fallback;
    return int(
        std::trunc(qBound(double(std::numeric_limits<int>::min()), number, double(std::numeric_limits<int>::max()))));
}

void writeEntry(const ReliefColorEntry &entry, uchar *rgba)
{
    rgba[0] = uchar(entry.r());
    rgba[1] = uchar(entry.g());
    rgba[2] = uchar(entry.b());
    rgba[3] = uchar(entry.a());
}

} // namespace

ReliefProviderThread::ReliefProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
    ReliefColorEntry::registerMetaType();
}

ReliefProviderThread::~ReliefProviderThread()
{
    stopThread();
}

QString ReliefProviderThread::failureText()
{
    return QStringLiteral("Error while relief hillshade tile (separate renderer).");
}

QString ReliefProviderThread::compressionWarningText()
{
    return QStringLiteral("Error compressing relief tile (separate renderer).");
}

ReliefProviderThread::Options ReliefProviderThread::optionsOf(const QVariantHash &flags2)
{
    Options options;
    const QVariant table = flags2.value(colorTableKey);
    const QVariantList list = table.type() == QVariant::List ? table.toList() : QVariantList();
    if (list.isEmpty()) {
        options.colorTable = ReliefObjectList::defaultEntries();
    } else {
        const int entryType = qMetaTypeId<ReliefColorEntry>();
        for (const QVariant &element : list) {
            if (element.userType() == entryType) {
                options.colorTable.append(element.value<ReliefColorEntry>());
                continue;
            }
            QVariant converted = element;
            if (converted.convert(entryType))
                options.colorTable.append(converted.value<ReliefColorEntry>());
            else
                options.colorTable.append(ReliefColorEntry(0, 0, 0, 255, 0.0));
        }
    }
    options.minHeight = truncatedOr(flags2.value(minHeightKey), 0);
    options.maxHeight = truncatedOr(flags2.value(maxHeightKey), 5000);
    options.colorMode = truncatedOr(flags2.value(colorModeKey), 0);
    if (options.minHeight >= options.maxHeight) {
        options.minHeight = 0;
        options.maxHeight = 5000;
    }
    return options;
}

bool ReliefProviderThread::colourOf(float height, const Options &options, uchar *rgba)
{
    const qint64 range = qint64(options.maxHeight) - options.minHeight;
    return colourAt((double(height) - options.minHeight) / double(range), options, rgba);
}

bool ReliefProviderThread::colourAt(double t, const Options &options, uchar *rgba)
{
    if (!(t < 1.0))
        t = 1.0;
    else if (t <= 0.0)
        t = 0.0;
    const float tf = float(t);
    const QVector<ReliefColorEntry> &table = options.colorTable;
    int i = 0;
    while (i < table.size() && table.at(i).position() < tf)
        ++i;
    if (options.colorMode != 0 && options.colorMode != 1)
        return false;
    if (i == table.size()) {
        // Above the last stop: its colour.
        if (!table.isEmpty())
            writeEntry(table.last(), rgba);
        return true;
    }
    if (i == 0) {
        writeEntry(table.first(), rgba);
        return true;
    }
    const ReliefColorEntry &a = table.at(i - 1);
    const ReliefColorEntry &b = table.at(i);
    if (options.colorMode == 1) {
        writeEntry(tf - a.position() < b.position() - tf ? a : b, rgba);
        return true;
    }
    const double f = (tf - a.position()) / (b.position() - a.position());
    rgba[0] = uchar(int((b.r() - a.r()) * f + a.r()));
    rgba[1] = uchar(int((b.g() - a.g()) * f + a.g()));
    rgba[2] = uchar(int((b.b() - a.b()) * f + a.b()));
    rgba[3] = uchar(int((b.a() - a.a()) * f + a.a()));
    return true;
}

void ReliefProviderThread::run()
{
    serveRequests();
}

void ReliefProviderThread::updateSource(const TileProviderPass &pass)
{
    if (!m_elevation || m_folder != pass.settings.elevationDataCachePath) {
        m_folder = pass.settings.elevationDataCachePath;
        m_elevation = std::make_unique<HgtElevationDataProvider>(m_folder, nullptr);
        m_files.clear();
    }
    if (!(pass.mapChanged || !m_hasOptions || pass.tileVersion != m_optionsVersion))
        return;
    m_optionsVersion = pass.tileVersion;
    m_files.clear();
    if (!pass.map.valid && m_hasOptions)
        return;
    m_options = optionsOf(pass.map.valid ? pass.map.flags2 : QVariantHash());
    m_hasOptions = true;
    buildRamp();
}

void ReliefProviderThread::buildRamp()
{
    // One colour per step of the height range, so that a pixel costs a lookup instead of
    // a search of the table and an interpolation: 65,536 steps keep every channel within
    // a level of the exact colour for any scheme whose stops are not closer than 1/256.
    m_ramp.resize(RAMP_STEPS);
    for (int i = 0; i < RAMP_STEPS; ++i) {
        if (!colourAt(double(i) / (RAMP_STEPS - 1), m_options, reinterpret_cast<uchar *>(&m_ramp[i]))) {
            m_ramp.clear();
            return;
        }
    }
    m_rampScale = (RAMP_STEPS - 1) / (double(qint64(m_options.maxHeight) - m_options.minHeight));
}

bool ReliefProviderThread::hasSource() const
{
    return m_elevation != nullptr;
}

const HgtTileEntry *ReliefProviderThread::entryFor(double latitude, double longitude)
{
    const QString path = m_elevation->getHgtFileName(QGeoCoordinate(latitude, longitude), true);
    auto found = m_files.constFind(path);
    if (found != m_files.constEnd())
        return &found.value();
    if (m_files.size() >= MAX_LOADED_FILES) {
        auto oldest = m_files.begin();
        for (auto it = m_files.begin(); it != m_files.end(); ++it) {
            if (it->loadTime < oldest->loadTime)
                oldest = it;
        }
        m_files.erase(oldest);
    }
    HgtTileEntry entry;
    entry.fileName = path;
    entry.loadTime = QDateTime::currentMSecsSinceEpoch();
    if (!path.isEmpty())
        entry.data =
            HgtElevationDataProvider::loadHgtFile(path, &entry.arcSecondsPerSample, &entry.samplesPerSide, true);
    return &m_files.insert(path, entry).value();
}

bool ReliefProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const int size = pass.settings.mapsforgeTileSize;
    if (size <= 0 || size > MAX_RELIEF_TILE_SIZE)
        return false;
    const GeoTileSpec &spec = pass.request.spec;
    const MFTile tile(spec.x(), spec.y(), spec.zoom(), size);
    const MFBoundingBox box = tile.getBoundingBox();
    if (m_buffer.width() != size)
        m_buffer = QImage(size, size, QImage::Format_RGBA8888);
    if (m_buffer.isNull())
        return false;
    // Pixels without elevation data stay see-through.
    m_buffer.fill(QColor(0, 0, 0, 0));

    const qint64 mapSize = MFMercatorProjection::getMapSize(spec.zoom(), size);
    const qint64 originY = qint64(spec.y()) * size;
    const double west = box.minLongitude;
    const double columnStep = (box.maxLongitude - box.minLongitude) / size;
    // The file is looked up again only when the pixel's whole-degree cell changes.
    const HgtTileEntry *entry = nullptr;
    double cellLatitude = 0.0;
    double cellLongitude = 0.0;
    for (int r = 0; r < size; ++r) {
        if (isStopRequested())
            return false;
        const double latitude = MFMercatorProjection::pixelYToLatitude(double(originY + r), mapSize);
        const double rowCell = std::floor(latitude);
        auto *row = m_buffer.scanLine(r);
        for (int c = 0; c < size; ++c) {
            const double longitude = west + c * columnStep;
            const double columnCell = std::floor(longitude);
            if (!entry || columnCell != cellLongitude || rowCell != cellLatitude) {
                entry = entryFor(latitude, longitude);
                cellLatitude = rowCell;
                cellLongitude = columnCell;
            }
            if (entry->data.isEmpty())
                continue;
            const float height = HgtElevationDataProvider::getInterpolatedAltitude(
                latitude, longitude, entry->arcSecondsPerSample, entry->samplesPerSide, &entry->data);
            if (!m_ramp.isEmpty()) {
                const double step = (double(height) - m_options.minHeight) * m_rampScale;
                int index = RAMP_STEPS - 1;
                if (step < RAMP_STEPS - 1)
                    index = step <= 0.0 ? 0 : int(step + 0.5);
                std::memcpy(row + 4 * c, &m_ramp.at(index), 4);
                continue;
            }
            if (!colourOf(height, m_options, row + 4 * c)) {
                qCWarning(lcTilePlugin).noquote() << "Unsupported relief color mode" << m_options.colorMode;
                break;
            }
        }
    }
    if (isStopRequested())
        return false;
    if (!encodeFastPng(m_buffer, produced.data))
        qCWarning(lcTilePlugin).noquote() << compressionWarningText();
    return true;
}

void ReliefProviderThread::releaseSource()
{
    m_files.clear();
    m_buffer = QImage();
    m_ramp.clear();
    m_elevation.reset();
    m_hasOptions = false;
}

#include "moc_reliefproviderthread.cpp"
