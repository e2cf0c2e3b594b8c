#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"

class MFPoiCategoryFilter;
class MFPoiCategoryManager;
class MFPoiFileInfo;
class MFPoiPointOfInterest;

/// A Mapsforge POI database: opens one file, knows its category tree and metadata and
/// answers searches by area, category and tag patterns.
///
/// Searches may run on any thread; an implementation serialises them itself. The records a
/// search returns point into the manager's category manager, so they must not be used after
/// the last reference to that category manager is gone.
class MFPoiPersistenceManager
{
public:
    virtual ~MFPoiPersistenceManager();

    /// Releases the by-id lookup statements and marks the manager closed; searches still work.
    virtual void close() = 0;
    /// The POIs whose position lies in the box (edges included), accepted by the filter (every
    /// category when null) and whose tag text matches every set pattern: a pattern with the key
    /// "*" finds its value under any key, any other key "key=value"; both are substring matches
    /// that ignore the case of ASCII letters. Each POI comes once; at most limit POIs, all
    /// matching ones for a negative limit.
    virtual QList<QSharedPointer<MFPoiPointOfInterest>> findInRect(const MFBoundingBox &box,
                                                                   const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                                   const QList<MFTag> &patterns, int limit) = 0;
    /// findInRect in the box that reaches distance metres from the point in each direction.
    virtual QList<QSharedPointer<MFPoiPointOfInterest>>
    findNearPosition(const MFLatLong &point, int distance, const QSharedPointer<MFPoiCategoryFilter> &filter,
                     const QList<MFTag> &patterns, int limit) = 0;
    /// Null when the index has no POI with that id.
    virtual QSharedPointer<MFPoiPointOfInterest> findPointById(qint64 poiId) = 0;
    /// Null when the file could not be opened.
    virtual QSharedPointer<MFPoiCategoryManager> getCategoryManager() const = 0;
    virtual QString getPoiFile() const = 0;
    /// Read from the file on first use, then kept.
    virtual QSharedPointer<MFPoiFileInfo> getPoiFileInfo() = 0;
    virtual void insertPointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi) = 0;
    /// All or nothing: one transaction for the list.
    virtual void insertPointsOfInterest(const QList<QSharedPointer<MFPoiPointOfInterest>> &pois) = 0;
    virtual bool isClosed() const = 0;
    /// True when the file has every table its version needs.
    virtual bool isValidDatabase() = 0;
    virtual void readPoiFileInfo() = 0;
    virtual void removePointOfInterest(const QSharedPointer<MFPoiPointOfInterest> &poi) = 0;
    virtual void setCategoryManager(const QSharedPointer<MFPoiCategoryManager> &categoryManager) = 0;

    /// findInRect with the one pattern ("*", pattern): pattern anywhere in the tag text; a
    /// null or empty pattern finds every POI that has a tag text.
    QList<QSharedPointer<MFPoiPointOfInterest>> findInRect(const MFBoundingBox &box,
                                                           const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                           const QString &pattern, int limit);
    QList<QSharedPointer<MFPoiPointOfInterest>> findNearPosition(const MFLatLong &point, int distance,
                                                                 const QSharedPointer<MFPoiCategoryFilter> &filter,
                                                                 const QString &pattern, int limit);
};
