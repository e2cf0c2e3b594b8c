#pragma once

#include <QSet>
#include <QString>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"

class MFPoiCategory;

/// One point of interest as a POI database search returns it: id, position, tags and
/// categories. The categories belong to the category manager of the database manager that
/// made the record and are valid only while that manager lives.
class MFPoiPointOfInterest
{
public:
    MFPoiPointOfInterest(qint64 id, double latitude, double longitude, const QSet<MFTag> &tags,
                         const QSet<MFPoiCategory *> &categories);
    /// The one tag ("name", name) and the one category (none when null).
    MFPoiPointOfInterest(qint64 id, double latitude, double longitude, const QString &name, MFPoiCategory *category);

    void setValues(qint64 id, double latitude, double longitude, const QSet<MFTag> &tags,
                   const QSet<MFPoiCategory *> &categories);

    qint64 getId() const { return m_id; }
    double getLatitude() const { return m_latitude; }
    double getLongitude() const { return m_longitude; }
    MFLatLong getLatLong() const;
    QSet<MFTag> getTags() const { return m_tags; }
    QSet<MFPoiCategory *> getCategories() const { return m_categories; }
    /// The first category in set order (any one of several), or null without categories.
    MFPoiCategory *getCategory() const;

    /// The value of "name:<language>", else of "name:<language before - or _>", else of
    /// "name" (keys ignore case); a null text without any. A blank language asks for "name".
    QString getName(const QString &language) const;
    /// The name for the language of the application's default locale.
    QString getName() const;

    /// Records are equal when their ids are.
    bool equals(const MFPoiPointOfInterest *other) const;
    /// "POI: (lat,lon) <tag count>" and " <id>" for each category.
    QString toString() const;

private:
    qint64 m_id = 0;
    double m_latitude = 0;
    double m_longitude = 0;
    QSet<MFTag> m_tags;
    QSet<MFPoiCategory *> m_categories;
};
