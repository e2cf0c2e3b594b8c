#include "settings/units/projectiontransform.h"

#include <proj.h>
#include <proj_experimental.h>

#include <QtGlobal>

#include <cmath>
#include <limits>

#include "platform/dynamic/lazylibrary.h"

namespace {

// PROJ is opened when the first transform is made instead of when the program starts (it
// needs network, TLS and image libraries), for coordinate systems that few starts use.
void *projLibrary()
{
    static void *const handle = LazyLibrary::open(VORDANTHIS_PROJ_LIBRARY, "PROJ");
    return handle;
}

#define PROJ(name) LAZY_LIBRARY_FUNCTION(projLibrary(), VORDANTHIS_PROJ_LIBRARY, name)

const char *const WGS84_DEFINITION = "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs +type=crs";

QByteArray crsDefinition(const QString &definition)
{
    QString text = definition.trimmed();
    if (text.endsWith(QLatin1String("<>")))
        text.chop(2);
    text = text.trimmed();
    if (!text.contains(QLatin1String("+type=crs")))
        text += QLatin1String(" +type=crs");
    return text.toUtf8();
}

QString errorOf(PJ_CONTEXT *ctx)
{
    const int code = PROJ(proj_context_errno)(ctx);
    const char *text = code ? PROJ(proj_context_errno_string)(ctx, code) : nullptr;
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown PROJ error");
}

bool isGeographicType(PJ_TYPE type)
{
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS || type == PJ_TYPE_GEOGRAPHIC_CRS;
}

// Releases the PJ objects made while building a transformation.
struct PjGuard {
    PJ *pj;
    ~PjGuard()
    {
        if (pj)
            PROJ(proj_destroy)(pj);
    }
};

bool isUsable(const PJ_COORD &c)
{
    return std::isfinite(c.xyz.x) && std::isfinite(c.xyz.y) && c.xyz.x != HUGE_VAL && c.xyz.y != HUGE_VAL;
}

bool fail(PJ *pj, double &x, double &y)
{
    PROJ(proj_errno_reset)(pj);
    x = std::numeric_limits<double>::infinity();
    y = std::numeric_limits<double>::infinity();
    return false;
}

} // namespace

ProjectionTransform::~ProjectionTransform()
{
    if (m_transform)
        PROJ(proj_destroy)(m_transform);
    if (m_context)
        PROJ(proj_context_destroy)(m_context);
}

std::unique_ptr<ProjectionTransform> ProjectionTransform::create(const QString &definition, QString *errorText)
{
    std::unique_ptr<ProjectionTransform> result(new ProjectionTransform);
    PJ_CONTEXT *ctx = PROJ(proj_context_create)();
    if (!ctx) {
        if (errorText)
            *errorText = QStringLiteral("cannot create a PROJ context");
        return nullptr;
    }
    result->m_context = ctx;
    PROJ(proj_log_level)(ctx, PJ_LOG_NONE);

    auto fail = [&](const QString &reason) -> std::unique_ptr<ProjectionTransform> {
        if (errorText)
            *errorText = reason;
        return nullptr;
    };

    PjGuard target{PROJ(proj_create)(ctx, crsDefinition(definition).constData())};
    if (!target.pj || !PROJ(proj_is_crs)(target.pj))
        return fail(errorOf(ctx));

    PjGuard base{PROJ(proj_get_type)(target.pj) == PJ_TYPE_BOUND_CRS ? PROJ(proj_get_source_crs)(ctx, target.pj)
                                                                     : nullptr};
    PJ *crs = base.pj ? base.pj : target.pj;
    result->m_geographic = isGeographicType(PROJ(proj_get_type)(crs));

    const char *definitionText = PROJ(proj_as_proj_string)(ctx, target.pj, PJ_PROJ_5, nullptr);
    result->m_definitionText = definitionText ? QString::fromUtf8(definitionText) : QString();

    PjGuard cs{PROJ(proj_crs_get_coordinate_system)(ctx, crs)};
    const char *unitName = nullptr;
    if (cs.pj && PROJ(proj_cs_get_axis_count)(ctx, cs.pj) > 0
        && PROJ(proj_cs_get_axis_info)(ctx, cs.pj, 0, nullptr, nullptr, nullptr, nullptr, &unitName, nullptr, nullptr)
        && unitName && qstrcmp(unitName, "unknown") != 0) {
        result->m_axisUnitName = QString::fromUtf8(unitName);
    }

    PjGuard wgs84{PROJ(proj_create)(ctx, WGS84_DEFINITION)};
    if (!wgs84.pj)
        return fail(errorOf(ctx));

    // In 3D the datum shift carries the height, so that inverse() can be exact.
    PjGuard wgs84In3D{PROJ(proj_crs_promote_to_3D)(ctx, nullptr, wgs84.pj)};
    PjGuard targetIn3D{PROJ(proj_crs_promote_to_3D)(ctx, nullptr, target.pj)};
    const bool in3D = wgs84In3D.pj && targetIn3D.pj;
    PjGuard operation{PROJ(proj_create_crs_to_crs_from_pj)(ctx, in3D ? wgs84In3D.pj : wgs84.pj,
                                                           in3D ? targetIn3D.pj : target.pj, nullptr, nullptr)};
    if (!operation.pj)
        return fail(errorOf(ctx));

    result->m_transform = PROJ(proj_normalize_for_visualization)(ctx, operation.pj);
    if (!result->m_transform)
        return fail(errorOf(ctx));
    return result;
}

bool ProjectionTransform::isPlainNumber(const QString &field)
{
    if (field.isEmpty())
        return false;
    for (const QChar c : field) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
                             || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('e')
                             || c == QLatin1Char('E');
        if (!allowed)
            return false;
    }
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Positions are taken at WGS 84 ellipsoidal height 0; the height of the result in
// the target datum is dropped.
bool ProjectionTransform::forward(double &x, double &y) const
{
    const PJ_COORD out = PROJ(proj_trans)(m_transform, PJ_FWD, PROJ(proj_coord)(x, y, 0.0, 0.0));
    if (!isUsable(out))
        return fail(m_transform, x, y);
    x = out.xyz.x;
    y = out.xyz.y;
    return true;
}

// The exact inverse of forward(): with a datum shift, height 0 in the target datum
// is not height 0 in WGS 84, so the first result's target height is looked up and
// the inversion repeated with it (a millimetre otherwise).
bool ProjectionTransform::inverse(double &x, double &y) const
{
    const PJ_COORD first = PROJ(proj_trans)(m_transform, PJ_INV, PROJ(proj_coord)(x, y, 0.0, 0.0));
    if (!isUsable(first))
        return fail(m_transform, x, y);
    const PJ_COORD height = PROJ(proj_trans)(m_transform, PJ_FWD, PROJ(proj_coord)(first.xyz.x, first.xyz.y, 0.0, 0.0));
    if (!isUsable(height) || !std::isfinite(height.xyz.z)) {
        PROJ(proj_errno_reset)(m_transform);
        x = first.xyz.x;
        y = first.xyz.y;
        return true;
    }
    const PJ_COORD out = PROJ(proj_trans)(m_transform, PJ_INV, PROJ(proj_coord)(x, y, height.xyz.z, 0.0));
    if (!isUsable(out))
        return fail(m_transform, x, y);
    x = out.xyz.x;
    y = out.xyz.y;
    return true;
}

// The library compiles its sources in unity batches: the macro ends with this file.
#undef PROJ
