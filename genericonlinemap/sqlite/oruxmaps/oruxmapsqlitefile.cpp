#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"

#include <QFileInfo>
#include <QGeoCoordinate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>

#include "genericonlinemap/rastermapslogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/units/projectiontransform.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;

namespace {

const char EXCEPTION_LABEL[] = "Exception Occured in OruxmapsSqlite: ";
const char TILES_TABLE[] = "tiles";
const char SQL_TABLE_INFO[] = "PRAGMA table_info(%1);";
const char SQL_ZOOM_RANGE[] = "SELECT min(z), max(z) FROM tiles;";
const char SQL_TABLE_EXISTS[] = "SELECT name FROM sqlite_master WHERE type='table' AND name=?1;";
const char *const REQUIRED_COLUMNS[] = {"x", "y", "z", "image"};

const char UTM_PREFIX[] = "UTM,";
const char SWISS_GRID[] = "(SUI) Swiss Grid";
const char TMERC_PREFIX[] = "Transverse Mercator,";
const char WGS84_TERMS[] = "+datum=WGS84 +units=m +no_defs";
const char SWISS_PROJECTION[] = "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 "
                                "+x_0=2600000 +y_0=1200000";
const char SWISS_TERMS[] = "+ellps=bessel +towgs84=674.374,15.056,405.346,0,0,0,0 +units=m +no_defs";
const char MERCATOR_PROJECTION[] = "+proj=merc";

const double LARGEST = std::numeric_limits<double>::max();

} // namespace

OruxmapsSqliteFile::OruxmapsSqliteFile(const QString &path)
    : m_path(path)
{
}

OruxmapsSqliteFile::~OruxmapsSqliteFile()
{
    releaseDatabase();
}

void OruxmapsSqliteFile::releaseDatabase()
{
    m_statement.reset();
    m_database.reset();
}

QString OruxmapsSqliteFile::getName() const
{
    return m_calibration ? m_calibration->mapName : QString();
}

QGeoRectangle OruxmapsSqliteFile::getBoundingBox() const
{
    if (!m_calibration || m_calibration->layers.isEmpty())
        return QGeoRectangle();
    const OruxmapsMapLayer &first = m_calibration->layers.constFirst();
    return QGeoRectangle(QGeoCoordinate(first.maxLat, first.minLon), QGeoCoordinate(first.minLat, first.maxLon));
}

QString OruxmapsSqliteFile::getDatabasePath() const
{
    const QFileInfo info(m_path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(".db");
}

bool OruxmapsSqliteFile::open(QString *errorMessage)
{
    releaseDatabase();
    m_calibration = OruxmapsCalibration::parseCalibrationFile(m_path);
    if (!m_calibration)
        return false;

    const QString databasePath = getDatabasePath();
    const QFileInfo database(databasePath);
    if (!database.isFile()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("The Oruxmap database file '%1' is missing.").arg(database.fileName());
        return false;
    }
    m_fileSize = database.size();

    if (!openDatabase(databasePath))
        return false;
    return placeLayers(errorMessage);
}

// The database, its columns and the zoom range. On a failure of the SQLite layer the
// statement and the database are released; after a failed column check they stay open.
bool OruxmapsSqliteFile::openDatabase(const QString &databasePath)
{
    try {
        m_database = std::make_unique<SQLiteDatabase>(databasePath, SQLITE_OPEN_READONLY);
        m_statement = std::make_unique<SQLiteStatement>(m_database.get());

        // Only a table: a view could make the queries below run for as long as it likes.
        bool complete = tableExists(QLatin1String(TILES_TABLE), m_statement.get());
        if (complete) {
            QStringList columns;
            m_statement->Prepare(QString::fromLatin1(SQL_TABLE_INFO).arg(QLatin1String(TILES_TABLE)));
            while (m_statement->FetchRow())
                columns.append(m_statement->GetColumnString(QStringLiteral("name")));
            m_statement->FreeQuery();
            for (const char *required : REQUIRED_COLUMNS)
                complete = complete && columns.contains(QLatin1String(required));
        }
        if (!complete) {
            qCDebug(lcRasterMaps).noquote() << "Table does not contain requirde columns";
            return false;
        }

        m_statement->Prepare(QLatin1String(SQL_ZOOM_RANGE));
        if (m_statement->FetchRow()) {
            m_minZoom = m_statement->GetColumnInt(0);
            m_maxZoom = m_statement->GetColumnInt(1);
        }
        m_statement->FreeQuery();
        return true;
    } catch (const SQLiteException &exception) {
        vdsqlite::logException(lcRasterMaps(), QLatin1String(EXCEPTION_LABEL), exception, __FILE__, __LINE__);
        qCDebug(lcRasterMaps).noquote() << QStringLiteral("Error opening file ") + databasePath;
        releaseDatabase();
        return false;
    }
}

// Every layer in file order gets its projection and its projected box; the first definition
// PROJ refuses ends the walk. Layers with the same definition share one projection.
bool OruxmapsSqliteFile::placeLayers(QString *errorMessage)
{
    QHash<QString, std::shared_ptr<const ProjectionTransform>> projections;
    for (int index = 0; index < m_calibration->layers.size(); ++index) {
        OruxmapsMapLayer &layer = m_calibration->layers[index];
        const QString definition = projectionDefinition(layer.chunks.projection);
        std::shared_ptr<const ProjectionTransform> projection = projections.value(definition);
        if (!projection) {
            projection = ProjectionTransform::create(definition);
            if (!projection) {
                qCDebug(lcRasterMaps).noquote() << "ERROR MAP PROJECTION";
                if (errorMessage) {
                    *errorMessage = QStringLiteral("The map projection '%1' could not be determined. Please contact us.")
                                        .arg(layer.chunks.projection);
                }
                return false;
            }
            projections.insert(definition, projection);
        }
        layer.projectionHandle = projection;
        layer.flipY = true;
        placeLayer(&layer);
        if (!layer.drawable) {
            qCDebug(lcRasterMaps).noquote()
                << QStringLiteral("Layer %1 (level %2) cannot be placed: size %3 x %4, chunks %5 x %6, "
                                  "%7 calibration points")
                       .arg(index).arg(layer.layerLevel).arg(layer.width).arg(layer.height)
                       .arg(layer.chunks.imgWidth).arg(layer.chunks.imgHeight).arg(layer.calibrationPoints.size());
        }
    }
    return true;
}

// The extent of the calibration points in the layer's projection. A point that does not
// transform (outside the projection's domain) is left out.
void OruxmapsSqliteFile::placeLayer(OruxmapsMapLayer *layer)
{
    double left = LARGEST;
    double top = LARGEST;
    double right = -LARGEST;
    double bottom = -LARGEST;
    for (const OruxmapsCalibrationPoint &point : qAsConst(layer->calibrationPoints)) {
        double x = point.longitude;
        double y = point.latitude;
        if (!layer->projectionHandle->forward(x, y))
            continue;
        if (x < left)
            left = x;
        if (y < top)
            top = y;
        if (x > right)
            right = x;
        if (y > bottom)
            bottom = y;
    }
    if (layer->flipY)
        std::swap(top, bottom);
    layer->projectedLeft = left;
    layer->projectedTop = top;
    layer->projectedRight = right;
    layer->projectedBottom = bottom;

    layer->drawable = layer->width > 0 && layer->height > 0 && layer->chunks.imgWidth > 0
        && layer->chunks.imgHeight > 0 && left < right && std::min(top, bottom) < std::max(top, bottom);
}

QString OruxmapsSqliteFile::projectionDefinition(const QString &projection)
{
    const QStringList fields = projection.split(QLatin1Char(','));
    const QString wgs84Terms = QLatin1String(WGS84_TERMS);
    auto numeric = [&fields](std::initializer_list<int> numbers) {
        return std::all_of(numbers.begin(), numbers.end(),
                           [&fields](int number) { return ProjectionTransform::isPlainNumber(fields.at(number - 1)); });
    };

    QString part;
    QString terms = wgs84Terms;
    if (projection.startsWith(QLatin1String(UTM_PREFIX))) {
        if (fields.size() >= 2 && numeric({2}))
            part = QStringLiteral("+proj=utm +zone=%1").arg(fields.at(1));
    } else if (projection.compare(QLatin1String(SWISS_GRID), Qt::CaseInsensitive) == 0) {
        part = QLatin1String(SWISS_PROJECTION);
        terms = QLatin1String(SWISS_TERMS);
    } else if (projection.startsWith(QLatin1String(TMERC_PREFIX))) {
        if (fields.size() >= 6 && numeric({2, 3, 5, 6})) {
            part = QStringLiteral("+proj=tmerc +lat_0=%1 +lon_0=%2 +k=1 +x_0=%3 +y_0=%4")
                       .arg(fields.at(2), fields.at(1), fields.at(4), fields.at(5));
        }
    } else {
        part = QLatin1String(MERCATOR_PROJECTION);
    }
    return part + QLatin1Char(' ') + terms;
}

bool OruxmapsSqliteFile::tableExists(const QString &table, SQLiteStatement *statement)
{
    statement->Prepare(QLatin1String(SQL_TABLE_EXISTS));
    statement->BindString(1, table);
    const bool exists = statement->FetchRow();
    statement->FreeQuery();
    return exists;
}
