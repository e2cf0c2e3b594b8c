#pragma once

#include <QString>

#include <memory>

struct pj_ctx;
struct PJconsts;

/// The PROJ transformation between WGS 84 longitude/latitude and one coordinate
/// reference system given by a PROJ definition ("+proj=..."). Both directions use
/// the axis order longitude/easting first; geographic systems are in degrees.
///
/// Owns its own PROJ context, so transforms of different owners never share PROJ state.
/// Not thread-safe: the owner serialises every call (CoordinateProjection holds its mutex
/// around each use; a map reader is used by one thread at a time).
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
    /// The definition of the system as PROJ writes it back ("+proj=utm +zone=33 ...
    /// +type=crs"); it is PROJ's own spelling, not the text given to create().
    QString definitionText() const { return m_definitionText; }
    /// PROJ's name of the unit of the first axis, e.g. "metre", "US survey foot", "degree";
    /// empty when PROJ has no name for it (a bare "+to_meter=" factor).
    QString axisUnitName() const { return m_axisUnitName; }

    /// WGS 84 longitude/latitude (degrees) to the system, in place. On failure x and
    /// y become infinite and false is returned.
    bool forward(double &x, double &y) const;
    /// The system to WGS 84 longitude/latitude (degrees), in place; failure as above.
    bool inverse(double &x, double &y) const;

    /// Whether a field taken from a file reads as a plain finite number in the C locale
    /// ("9", "-3.5", "1e3"): only digits, signs, a point and an exponent, no white space.
    /// Fields pasted into a PROJ definition must pass it, so that a file cannot add PROJ
    /// parameters (such as "+nadgrids=", which names a file for PROJ to open).
    static bool isPlainNumber(const QString &field);

private:
    ProjectionTransform() = default;

    pj_ctx *m_context = nullptr;
    PJconsts *m_transform = nullptr;
    bool m_geographic = false;
    QString m_definitionText;
    QString m_axisUnitName;
};
