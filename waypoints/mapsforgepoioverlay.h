#pragma once

#include <QVariant>

#include "waypoints/abstractfileoverlay.h"

/// The overlay over a Mapsforge POI database file. The three category selections travel
/// in the stored map ("mf_icon_ids", "mf_s_cat_ids", "mf_ov_cat_ids") and are kept as
/// stored. The POI file is not read yet: a region request lists nothing (and still ends with
/// itemsLoaded) and a search finds nothing.
class MapsforgePoiOverlay : public AbstractFileOverlay
{
    Q_OBJECT

public:
    explicit MapsforgePoiOverlay(QObject *parent = nullptr);
    ~MapsforgePoiOverlay() override;

public slots:
    void loadFromMap(const QVariantMap &map) override;
    QVariantMap toMap() const override;
    void loadItemsForRegion(const QGeoShape &region, int zoomLevel) override;
    bool hasOptions() override { return true; }
    bool isLoading() override { return false; }
    void removeItem(AbstractWaypoint *item) override;
    bool isSearchable() override { return true; }
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &area) override;

private:
    QVariant m_iconIds;
    QVariant m_selectedCategoryIds;
    QVariant m_overlayCategoryIds;
};
