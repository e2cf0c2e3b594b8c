#pragma once

#include <QVariant>

#include "waypoints/abstractfileoverlay.h"

/// The overlay over a Mapsforge POI database file. The three category selections travel
/// in the stored map ("mf_icon_ids", "mf_s_cat_ids", "mf_ov_cat_ids") and are kept as
/// stored until the POI overlay gives them their meaning.
class MapsforgePoiOverlay : public AbstractFileOverlay
{
    Q_OBJECT

public:
    explicit MapsforgePoiOverlay(QObject *parent = nullptr);
    ~MapsforgePoiOverlay() override;

    void loadFromMap(const QVariantMap &map) override;
    QVariantMap toMap() const override;

private:
    QVariant m_iconIds;
    QVariant m_selectedCategoryIds;
    QVariant m_overlayCategoryIds;
};
