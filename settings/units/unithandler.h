#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

#include "settings/unitconstants.h"
#include "settings/units/abstractdistanceunitadapter.h"

class CoordinateProjection;
class GlobalSettings;

/// The one process-wide object (a QML singleton) that shows lengths, speeds,
/// altitudes, temperatures, file sizes and coordinates in the units the user chose,
/// and converts such values back to metres, kilometres and degrees Celsius.
///
/// Created and re-configured on the GUI thread; a change of `distanceMetric`
/// replaces the adapter at once. The conversions take no lock: other threads rely
/// on the unit system not changing meanwhile.
class UnitHandler : public UnitConstants
{
    Q_OBJECT
    Q_PROPERTY(CoordinateProjection *coordinateProjection READ coordinateProjection NOTIFY coordinateProjectionChanged)

public:
    ~UnitHandler() override;

    /// The process-wide handler, created without a parent when there is none. The
    /// QML engine owns the instance it was served and deletes it at shut-down; a
    /// later call creates a fresh one.
    static UnitHandler *instance();

    CoordinateProjection *coordinateProjection() const { return m_coordinateProjection; }

    Q_INVOKABLE QString getLongDistanceString() const;
    Q_INVOKABLE QString getShortDistanceString() const;
    Q_INVOKABLE QString getSpeedString() const;
    Q_INVOKABLE QString getUnitName(AbstractDistanceUnitAdapter::UnitType type) const;
    Q_INVOKABLE QString getTemperatureString() const;
    Q_INVOKABLE QString getStringForTemperature(double celsius) const;
    Q_INVOKABLE QString getScaleText(int mapScaleValue) const;
    Q_INVOKABLE QString getScaleTextFromMeters(int meter) const;
    Q_INVOKABLE QString getStringForDistance(int meters) const;
    Q_INVOKABLE QString convertGeoCoordinateToString(const QGeoCoordinate &coord, double zoom) const;
    Q_INVOKABLE QString convertGeoCoordinateToString(const QGeoCoordinate &coord) const;
    /// Empty when `altitude` is not above `invalidLevel` (no altitude known).
    Q_INVOKABLE QString convertAltitudeToString(double altitude, double invalidLevel) const;
    Q_INVOKABLE QString convertAltitudeToString(double altitude) const;
    Q_INVOKABLE QString getFilesizeStringFromBytes(qlonglong size) const;

    double convertShortDistanceToMeters(double value) const;
    double convertMetersToShortDistance(double value) const;
    /// Also converts the displayed speed unit to km/h.
    double convertLongDistanceToKilometers(double value) const;
    /// Also converts km/h to the displayed speed unit.
    double convertKilometersToLongDistance(double value) const;
    double convertTemperatureToCelsius(double value) const;
    double convertCelsiusToTemperature(double celsius) const;
    /// Valid until the unit system changes.
    const QVector<int> &getScaleSteps() const;
    double getMetersPerShortUnit() const;

public slots:
    bool update_coordinateProjection(CoordinateProjection *coordinateProjection);

signals:
    void coordinateProjectionChanged(CoordinateProjection *coordinateProjection);
    /// Sent once the texts and conversions follow a new unit system (after the settings'
    /// distanceMetricChanged), so that a listener reads the new units.
    void unitSystemChanged();

private slots:
    void updateUnitAdapter(UnitHandler::DistanceMetric distanceMetric);

private:
    explicit UnitHandler(QObject *parent = nullptr);

    int temperatureUnit() const;
    void setUnitAdapter(DistanceMetric distanceMetric);

    CoordinateProjection *m_coordinateProjection = nullptr;
    QPointer<GlobalSettings> m_settings;
    std::unique_ptr<AbstractDistanceUnitAdapter> m_unitAdapter;

    static QPointer<UnitHandler> s_instance;
};
