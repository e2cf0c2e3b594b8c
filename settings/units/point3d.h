#pragma once

#include <QDebug>
#include <QMetaType>

/// A projected position: easting, northing and height in the units of the chosen
/// reference system, or longitude, latitude (degrees) and height (metres).
class Point3D
{
    Q_GADGET
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(double z READ z WRITE setZ)

public:
    Point3D() = default;
    Point3D(double x, double y, double z)
        : m_x(x)
        , m_y(y)
        , m_z(z)
    {
    }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setZ(double z) { m_z = z; }

    bool operator==(const Point3D &other) const { return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z; }
    bool operator!=(const Point3D &other) const { return !(*this == other); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

Q_DECLARE_METATYPE(Point3D)

inline QDebug operator<<(QDebug debug, const Point3D &point)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Point3D(" << point.x() << ", " << point.y() << ", " << point.z() << ')';
    return debug;
}
