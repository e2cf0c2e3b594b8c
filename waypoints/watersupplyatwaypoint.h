#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "waypoints/abstractwaypoint.h"

/// One drinking-water place (a well, a brook, a tap, a spring) as the online drinking-water
/// service describes it. The drinking-water overlay makes one per place of a reply
/// (fromPlace) and lists it; from then on nothing changes its fields. Never stored, cannot be
/// cloned; toTrackWaypoint() keeps it as a bookmark. Every place shows the same icon
/// ":/images/marker_cat_drinkingwater.png". GUI thread only.
class WaterSupplyAtWaypoint : public AbstractWaypoint
{
    Q_OBJECT
    Q_PROPERTY(QString waterSourceId READ waterSourceId NOTIFY waterSourceIdChanged)
    Q_PROPERTY(int rating READ rating NOTIFY ratingChanged)
    Q_PROPERTY(int waterSourceType READ waterSourceType NOTIFY waterSourceTypeChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QDateTime dateModified READ dateModified NOTIFY dateModifiedChanged)
    Q_PROPERTY(QString photoName READ photoName NOTIFY photoNameChanged)
    Q_PROPERTY(bool waterSourceDeactivated READ waterSourceDeactivated NOTIFY waterSourceDeactivatedChanged)

public:
    /// The kind of water source as the service numbers it. The property holds whatever
    /// number the service sent; only the text of a value outside the list falls back.
    enum WaterSourceType : int {
        WST_Unspecified = 0,
        WST_Well = 1,
        WST_AlpineBrook = 2,
        WST_Brook = 3,
        WST_WaterTap = 4,
        WST_Spring = 5,
    };

    explicit WaterSupplyAtWaypoint(QObject *parent = nullptr);
    ~WaterSupplyAtWaypoint() override;

    /// The service's id of a place of a reply (its "id" as text).
    static QString placeId(const QVariantMap &place);
    /// A new parentless place filled, without change signals, from one place of a reply:
    /// "lat" and "lng" (a 2D position), "id", "name", "description", "photoname",
    /// "modified_date" (local "yyyy-MM-dd hh:mm:ss", else invalid), "deactivated" (a number
    /// other than 0), "rating" and "type". A missing or malformed value gives "", 0, false
    /// or an invalid date.
    static WaterSupplyAtWaypoint *fromPlace(const QVariantMap &place);

    QString waterSourceId() const { return m_waterSourceId; }
    int rating() const { return m_rating; }
    WaterSupplyAtWaypoint::WaterSourceType waterSourceType() const { return m_waterSourceType; }
    QString description() const { return m_description; }
    QDateTime dateModified() const { return m_dateModified; }
    QString photoName() const { return m_photoName; }
    bool waterSourceDeactivated() const { return m_waterSourceDeactivated; }

    /// Copies nothing: logs a warning and returns target as given.
    AbstractWaypoint *clone(AbstractWaypoint *target) override;
    /// A new parentless track waypoint at this place with its name and description.
    TrackWaypoint *toTrackWaypoint() override;

    /// The text of the own type in the current language.
    QString getWaterSourceTypeString() const;
    /// The translator's text of a type at the moment of the call; a value outside the list
    /// logs a warning and gives the text of WST_Unspecified.
    static QString getStringForWaterSourceType(WaterSupplyAtWaypoint::WaterSourceType type);

public slots:
    bool update_waterSourceId(const QString &waterSourceId);
    bool update_rating(int rating);
    bool update_waterSourceType(WaterSupplyAtWaypoint::WaterSourceType waterSourceType);
    bool update_description(const QString &description);
    bool update_dateModified(const QDateTime &dateModified);
    bool update_photoName(const QString &photoName);
    bool update_waterSourceDeactivated(bool waterSourceDeactivated);

signals:
    void waterSourceIdChanged(const QString &waterSourceId);
    void ratingChanged(int rating);
    void waterSourceTypeChanged(WaterSupplyAtWaypoint::WaterSourceType waterSourceType);
    void descriptionChanged(const QString &description);
    void dateModifiedChanged(const QDateTime &dateModified);
    void photoNameChanged(const QString &photoName);
    void waterSourceDeactivatedChanged(bool waterSourceDeactivated);

private:
    QString m_waterSourceId;
    int m_rating = 0;
    WaterSupplyAtWaypoint::WaterSourceType m_waterSourceType = WST_Unspecified;
    QString m_description;
    QDateTime m_dateModified;
    QString m_photoName;
    bool m_waterSourceDeactivated = false;
};
