#include "search/overlaypoisearchprovider.h"

#include "waypoints/abstractoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"

OverlayPoiSearchProvider::OverlayPoiSearchProvider(AbstractOverlay *overlay, QObject *parent)
    : AbstractPoiSearchProvider(false, parent)
    , m_overlay(overlay)
    , m_overlayRowId(overlay ? overlay->dbRowId() : -1)
{
    if (!overlay)
        return;
    update_name(overlay->name());
    connect(overlay, &AbstractOverlay::searchFinished, this, &OverlayPoiSearchProvider::handleOverlaySearchFinished);
    connect(overlay, &AbstractOverlay::dbRowIdChanged, this, [this](qlonglong rowId) { m_overlayRowId = rowId; });
    connect(overlay, &QObject::destroyed, this, &OverlayPoiSearchProvider::handleOverlayDestroyed);
}

OverlayPoiSearchProvider::~OverlayPoiSearchProvider() = default;

bool OverlayPoiSearchProvider::hasOptions()
{
    return m_overlay && m_overlay->overlayType() == AbstractOverlay::ET_Mapsforge;
}

void OverlayPoiSearchProvider::showOptions()
{
    if (!hasOptions())
        return;
    if (auto *poiOverlay = qobject_cast<MapsforgePoiOverlay *>(m_overlay.data()))
        emit showMapsforgeCategoryEditor(poiOverlay, true, QGeoCoordinate());
}

qlonglong OverlayPoiSearchProvider::getProviderId()
{
    return m_overlayRowId;
}

void OverlayPoiSearchProvider::searchAsync(const QString &pattern, int maxResults, const QGeoShape &boundingBox)
{
    showProgress(false);
    if (!m_overlay) {
        handleOverlaySearchFinished({});
        return;
    }
    m_searchRunning = true;
    m_overlay->searchAsync(pattern, maxResults, boundingBox);
}

void OverlayPoiSearchProvider::handleOverlaySearchFinished(const QList<AbstractWaypoint *> &waypoints)
{
    m_searchRunning = false;
    hideProgress();
    emit searchFinished(waypoints);
}

void OverlayPoiSearchProvider::handleOverlayDestroyed()
{
    // A query of a deleted overlay never answers: end the search here.
    if (m_searchRunning)
        handleOverlaySearchFinished({});
}

#include "moc_overlaypoisearchprovider.cpp"
