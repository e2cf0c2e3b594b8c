#include "settings/units/coordinateprojection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

#include <QFile>
#include <QMutexLocker>

#include "app/appconstants.h"
#include "settings/globalsettings.h"
#include "settings/units/projectiontransform.h"
#include "settings/units/unitslogging.h"

namespace {

const QString WGS84_KEY = QStringLiteral("EPSG:4326");
const QString EPSG_LIST_PATH = QStringLiteral(":/core/units/proj4/epsg.txt");

QString unitsParameter(const QString &definition)
{
    const QLatin1String key("+units=");
    const int start = definition.indexOf(key);
    if (start < 0)
        return QString();
    const int valueStart = start + key.size();
    const int end = definition.indexOf(QLatin1Char(' '), valueStart);
    return end < 0 ? definition.mid(valueStart) : definition.mid(valueStart, end - valueStart);
}

// Only a position on the globe can be converted; PROJ would wrap a longitude of 400 to 40.
bool isOnTheGlobe(double lat, double lon)
{
    return std::isfinite(lat) && std::isfinite(lon) && std::abs(lat) <= 90.0 && std::abs(lon) <= 180.0;
}

QString readTextLine(QFile &file)
{
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

// The EPSG list is compiled into this static library; registering it here makes
// every program that reads the list link it in.
static void initEpsgResource()
{
    Q_INIT_RESOURCE(epsg);
}

CoordinateProjection::CoordinateProjection(QObject *parent)
    : QObject(parent)
    , m_settings(GlobalSettings::instance())
{
    updateCoordinateProjection(m_settings->coordinateProjection());
    connect(m_settings, &GlobalSettings::coordinateProjectionChanged, this,
            &CoordinateProjection::updateCoordinateProjection);
}

CoordinateProjection::~CoordinateProjection() = default;

bool CoordinateProjection::update_coordinateType(CoordinateType coordinateType)
{
    if (m_coordinateType == coordinateType)
        return false;
    m_coordinateType = coordinateType;
    emit coordinateTypeChanged(m_coordinateType);
    return true;
}

bool CoordinateProjection::update_unitString(const QString &unitString)
{
    if (m_unitString == unitString)
        return false;
    m_unitString = unitString;
    emit unitStringChanged(m_unitString);
    return true;
}

void CoordinateProjection::updateCoordinateProjection(const QString &projection)
{
    {
        QMutexLocker locker(&m_mutex);
        m_transform.reset();
    }
    update_unitString(QString());

    // Every failure falls back to plain WGS 84 degrees, so a position is never
    // shown as longitude/latitude labelled as easting/northing.
    if (projection == WGS84_KEY) {
        update_coordinateType(CT_Degrees);
        return;
    }

    const QHash<QString, EpsgProjection> projections = getEpsgProjections();
    const auto entry = projections.constFind(projection);
    if (entry == projections.constEnd()) {
        qCWarning(lcUnits).noquote() << QStringLiteral("Projection not found: ") + projection;
        update_coordinateType(CT_Degrees);
        return;
    }

    QString error;
    std::unique_ptr<ProjectionTransform> transform = ProjectionTransform::create(entry->definition, &error);
    if (!transform) {
        qCWarning(lcUnits).noquote() << QStringLiteral("Error creating projection ") + entry->definition
                                     << "(" + error + ")";
        update_coordinateType(CT_Degrees);
        return;
    }

    // The transformation is in place before the change signals, so whoever follows them
    // converts with the new system.
    const bool geographic = transform->isGeographic();
    QString unit;
    if (!geographic) {
        unit = unitsParameter(entry->definition);
        if (unit.isEmpty())
            unit = transform->axisUnitName();
    }
    {
        QMutexLocker locker(&m_mutex);
        m_transform = std::move(transform);
    }
    if (geographic) {
        update_coordinateType(CT_Degrees);
    } else {
        update_unitString(unit);
        update_coordinateType(CT_Cartesian);
    }
}

Point3D CoordinateProjection::convertFromWGS84(double lat, double lon, double alt) const
{
    if (!isOnTheGlobe(lat, lon))
        return Point3D(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), alt);
    double x = lon;
    double y = lat;
    QMutexLocker locker(&m_mutex);
    if (m_transform)
        m_transform->forward(x, y);
    return Point3D(x, y, alt);
}

Point3D CoordinateProjection::convertFromWGS84(const QGeoCoordinate &coord) const
{
    return convertFromWGS84(coord.latitude(), coord.longitude(), coord.altitude());
}

QGeoCoordinate CoordinateProjection::convertToWGS84(double x, double y, double z) const
{
    QMutexLocker locker(&m_mutex);
    if (m_transform && !m_transform->inverse(x, y))
        return QGeoCoordinate();
    return QGeoCoordinate(y, x, z);
}

QGeoCoordinate CoordinateProjection::convertToWGS84(const Point3D &coord) const
{
    return convertToWGS84(coord.x(), coord.y(), coord.z());
}

QString CoordinateProjection::convertGeoCoordinateToString(const QGeoCoordinate &coord, double zoom) const
{
    if (!isOnTheGlobe(coord.latitude(), coord.longitude()))
        return QString();
    double x = coord.longitude();
    double y = coord.latitude();
    bool transformed = false;
    bool geographic = true;
    {
        QMutexLocker locker(&m_mutex);
        if (m_transform) {
            if (!m_transform->forward(x, y))
                return QString();
            transformed = true;
            geographic = m_transform->isGeographic();
        }
    }

    QString text;
    if (geographic) {
        const QGeoCoordinate position = transformed ? QGeoCoordinate(y, x) : coord;
        const int mode = m_settings ? m_settings->coordinateMode() : AppConstants::CM_Decimal;
        switch (mode) {
        case AppConstants::CM_Decimal:
            text = position.toString(QGeoCoordinate::Degrees);
            break;
        case AppConstants::CM_DecimalWithDirection:
            text = position.toString(QGeoCoordinate::DegreesWithHemisphere);
            break;
        case AppConstants::CM_Degrees:
            text = position.toString(QGeoCoordinate::DegreesMinutesSeconds);
            break;
        case AppConstants::CM_DegreesWithDirection:
            text = position.toString(QGeoCoordinate::DegreesMinutesSecondsWithHemisphere);
            break;
        default:
            break;
        }
        text.remove(QStringLiteral(", 0m"));
    } else {
        text = QStringLiteral("%1,%2").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
    }

    if (zoom > -1)
        text = QStringLiteral("%1 (%2)").arg(text, QString::number(zoom, 'f', 1));
    return text;
}

QHash<QString, EpsgProjection> CoordinateProjection::loadEpsgFile(const QString &path)
{
    QHash<QString, EpsgProjection> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUnits).noquote() << QStringLiteral("Error loading ") + path;
        return result;
    }

    readTextLine(file);
    while (!file.atEnd()) {
        const QString nameLine = readTextLine(file);
        if (!nameLine.startsWith(QLatin1Char('#')))
            continue;
        if (file.atEnd())
            break;
        const QString definitionLine = readTextLine(file);
        if (!definitionLine.startsWith(QLatin1Char('<')))
            continue;
        const int codeEnd = definitionLine.indexOf(QLatin1Char('>'));
        if (codeEnd < 0)
            continue;

        EpsgProjection projection;
        projection.epsgCode = QStringLiteral("EPSG:") + definitionLine.mid(1, codeEnd - 1).trimmed();
        projection.name = nameLine.mid(1).trimmed();
        projection.definition = definitionLine.mid(codeEnd + 1).trimmed();
        result.insert(projection.epsgCode, projection);
    }
    return result;
}

KeyValueItemList *CoordinateProjection::createProjectionList(const QHash<QString, EpsgProjection> &projections,
                                                             QObject *parent)
{
    auto *list = new KeyValueItemList(parent);
    QStringList codes = projections.keys();
    std::sort(codes.begin(), codes.end());
    for (const QString &code : qAsConst(codes)) {
        const EpsgProjection &entry = projections[code];
        list->append(new KeyValueItem(QStringLiteral("%1 (%2)").arg(entry.epsgCode, entry.name),
                                      QVariant(entry.epsgCode), nullptr));
    }
    return list;
}

QHash<QString, EpsgProjection> CoordinateProjection::getEpsgProjections()
{
    static const bool resourceRegistered = (initEpsgResource(), true);
    Q_UNUSED(resourceRegistered)
    return loadEpsgFile(EPSG_LIST_PATH);
}

#include "moc_coordinateprojection.cpp"
