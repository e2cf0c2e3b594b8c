#include "ui/coordinateinputfield.h"

CoordinateInputField::CoordinateInputField(const QString &label, const QGeoCoordinate &coordinate, QObject *parent)
    : GenericField(label, GenericField::FT_GeoCoordinate, parent)
    , m_coordinate(coordinate)
{
}

CoordinateInputField::~CoordinateInputField() = default;

bool CoordinateInputField::set_coordinate(const QGeoCoordinate &coordinate)
{
    if (m_coordinate == coordinate)
        return false;
    m_coordinate = coordinate;
    emit coordinateChanged(m_coordinate);
    return true;
}

#include "moc_coordinateinputfield.cpp"
