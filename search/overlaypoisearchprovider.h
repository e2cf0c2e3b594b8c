#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "search/abstractpoisearchprovider.h"

class AbstractOverlay;
class AbstractWaypoint;
class MapsforgePoiOverlay;

/// The offline place search inside one searchable overlay (bookmarks, a Mapsforge POI file):
/// it hands each search to the overlay and passes the overlay's answer on, so the overlay
/// sits in the same provider list as the online search. Its name is the overlay's name at
/// construction; its identifier is the overlay's row id.
///
/// Life of a search: searchAsync opens the "Searching..." dialog (not cancelable) and calls
/// the overlay's searchAsync; the overlay's searchFinished (at once for bookmarks, later from
/// a worker query for a POI file) closes the dialog and is passed on as this provider's
/// searchFinished.
///
/// The overlay is not owned. When it is gone, the provider keeps the row id it saw last, has
/// no options and answers a search with an empty list at once; a search still waiting for an
/// overlay that is deleted is answered the same way. GUI thread only.
class OverlayPoiSearchProvider : public AbstractPoiSearchProvider
{
    Q_OBJECT

public:
    explicit OverlayPoiSearchProvider(AbstractOverlay *overlay, QObject *parent = nullptr);
    ~OverlayPoiSearchProvider() override;

    /// True for a Mapsforge POI overlay, whose search categories can be chosen.
    bool hasOptions() override;
    /// For a Mapsforge POI overlay asks for its category editor for searching; else nothing.
    void showOptions() override;
    /// The overlay's row id.
    qlonglong getProviderId() override;
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &boundingBox) override;

signals:
    void showMapsforgeCategoryEditor(MapsforgePoiOverlay *overlay, bool forSearching, QGeoCoordinate referencePosition);

private:
    void handleOverlaySearchFinished(const QList<AbstractWaypoint *> &waypoints);
    void handleOverlayDestroyed();

    QPointer<AbstractOverlay> m_overlay;
    qlonglong m_overlayRowId;
    bool m_searchRunning = false;
};
