#pragma once

#include <QGeoCoordinate>
#include <QString>

#include "ui/genericfield.h"

/// A latitude and a longitude input.
class CoordinateInputField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE set_coordinate NOTIFY coordinateChanged)

public:
    CoordinateInputField(const QString &label, const QGeoCoordinate &coordinate, QObject *parent = nullptr);
    ~CoordinateInputField() override;

    QGeoCoordinate coordinate() const { return m_coordinate; }

public slots:
    bool set_coordinate(const QGeoCoordinate &coordinate);

signals:
    void coordinateChanged(const QGeoCoordinate &coordinate);

private:
    QGeoCoordinate m_coordinate;
};
