#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/poi/mfpoipointofinterest.h"
#include "waypoints/abstractwaypoint.h"

class MFPoiCategoryManager;

Q_DECLARE_METATYPE(QSharedPointer<MFPoiPointOfInterest>)

/// One point of interest of a Mapsforge POI file, as the POI overlay lists it on the map or
/// answers it to a search. It keeps the record it came from and the record's tags as text
/// ("key=value" lines joined by carriage returns). Not moveable, cannot be cloned;
/// toTrackWaypoint() keeps it as a bookmark. Its icon stays empty: the overlay manager picks
/// one from the record's category.
///
/// Lifetime: the categories of a record belong to the category manager of the database
/// that read it. The overlay hands that manager in with keepCategories(), so the record's
/// categories stay valid while the waypoint lives, even after the overlay closed its file.
class MapsforgePoiWaypoint : public AbstractWaypoint
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<MFPoiPointOfInterest> ptrPoi READ ptrPoi NOTIFY ptrPoiChanged)
    Q_PROPERTY(QString rawData READ rawData NOTIFY rawDataChanged)

public:
    explicit MapsforgePoiWaypoint(QObject *parent = nullptr);
    ~MapsforgePoiWaypoint() override;

    QSharedPointer<MFPoiPointOfInterest> ptrPoi() const { return m_ptrPoi; }
    QString rawData() const { return m_rawData; }

    /// Copies nothing: logs a warning and returns target as given.
    AbstractWaypoint *clone(AbstractWaypoint *target) override;
    /// A new parentless track waypoint at this position with this name and the tag text as
    /// its description; the caller owns it.
    TrackWaypoint *toTrackWaypoint() override;

    /// A new parentless waypoint filled, without change signals, from a record: its name for
    /// the system language, else the title of its first category, else empty; its position
    /// without altitude; its tags as text. categories is the category manager of the
    /// record's database, kept alive with the waypoint.
    static MapsforgePoiWaypoint *fromPoi(const QSharedPointer<MFPoiPointOfInterest> &poi,
                                         const QSharedPointer<MFPoiCategoryManager> &categories);

public slots:
    bool update_ptrPoi(const QSharedPointer<MFPoiPointOfInterest> &ptrPoi);
    bool update_rawData(const QString &rawData);

signals:
    void ptrPoiChanged(const QSharedPointer<MFPoiPointOfInterest> &ptrPoi);
    void rawDataChanged(const QString &rawData);

private:
    QSharedPointer<MFPoiCategoryManager> m_categories;
    QSharedPointer<MFPoiPointOfInterest> m_ptrPoi;
    QString m_rawData;
};
