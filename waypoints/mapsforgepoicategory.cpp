#include "waypoints/mapsforgepoicategory.h"

#include <atomic>

namespace {
std::atomic<int> nextInsertionOrder{0};
} // namespace

MapsforgePoiCategory::MapsforgePoiCategory(QObject *parent)
    : QObject(parent)
    , m_insertionOrder(nextInsertionOrder++)
{
}

MapsforgePoiCategory::~MapsforgePoiCategory() = default;

bool MapsforgePoiCategory::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool MapsforgePoiCategory::update_catId(int catId)
{
    if (m_catId == catId)
        return false;
    m_catId = catId;
    emit catIdChanged(m_catId);
    return true;
}

bool MapsforgePoiCategory::update_depth(int depth)
{
    if (m_depth == depth)
        return false;
    m_depth = depth;
    emit depthChanged(m_depth);
    return true;
}

bool MapsforgePoiCategory::update_icon_cat_id(qlonglong icon_cat_id)
{
    if (m_icon_cat_id == icon_cat_id)
        return false;
    m_icon_cat_id = icon_cat_id;
    emit icon_cat_idChanged(m_icon_cat_id);
    return true;
}

bool MapsforgePoiCategory::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

#include "moc_mapsforgepoicategory.cpp"
