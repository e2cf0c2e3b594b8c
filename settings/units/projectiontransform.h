#pragma once

#include <QString>

#include <memory>

struct pj_ctx;
struct PJconsts;

/// The PROJ transformation between WGS 84 longitude/latitude and one coordinate
/// reference system given by a PROJ definition ("+proj=..."). Both directions use
/// the axis order longitude/easting first; geographic systems are in degrees.
///
/// Owns its own PROJ context. Not thread-safe: the owner serialises every call
/// (CoordinateProjection holds its mutex around each use).
class ProjectionTransform
{
public:
    ~ProjectionTransform();
    ProjectionTransform(const ProjectionTransform &) = delete;
    ProjectionTransform &operator=(const ProjectionTransform &) = delete;

    /// Creates the transformation, or returns null and sets `errorText` when PROJ
    /// cannot use the definition. A trailing "<>" (as in the EPSG list) is ignored.
    static std::unique_ptr<ProjectionTransform> create(const QString &definition, QString *errorText = nullptr);

    /// True for a geographic (longitude/latitude) system, false for projected ones.
    bool isGeographic() const { return m_geographic; }
    /// PROJ's name of the unit of the first axis, e.g. "metre", "US survey foot", "degree";
    /// empty when PROJ has no name for it (a bare "+to_meter=" factor).
    QString axisUnitName() const { return m_axisUnitName; }

    /// WGS 84 longitude/latitude (degrees) to the system, in place. On failure x and
    /// y become infinite and false is returned.
    bool forward(double &x, double &y) const;
    /// The system to WGS 84 longitude/latitude (degrees), in place; failure as above.
    bool inverse(double &x, double &y) const;

private:
    ProjectionTransform() = default;

    pj_ctx *m_context = nullptr;
    PJconsts *m_transform = nullptr;
    bool m_geographic = false;
    QString m_axisUnitName;
};
