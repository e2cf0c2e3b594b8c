#include "tracks/waypointcategory.h"

#include "settings/globalsettings.h"

namespace {
const char *const KEY_ICON = "icon";
} // namespace

WaypointCategory::WaypointCategory(const QString &name, const QString &iconFile, QObject *parent)
    : GenericCategory(CT_Waypoint, parent)
    , m_iconFile(iconFile)
{
    update_name(name);
}

WaypointCategory::~WaypointCategory() = default;

void WaypointCategory::loadFields(const QVariantMap &fields)
{
    GenericCategory::loadFields(fields);
    if (fields.contains(QLatin1String(KEY_ICON)))
        m_iconFile = GlobalSettings::instance()->toAbsolutePath(fields.value(QLatin1String(KEY_ICON)).toString());
    if (m_iconFile.isEmpty())
        m_iconFile = QLatin1String(DEFAULT_ICON);
}

QVariantMap WaypointCategory::getFields()
{
    QVariantMap fields = GenericCategory::getFields();
    fields.insert(QLatin1String(KEY_ICON), GlobalSettings::instance()->toStoredPath(m_iconFile));
    return fields;
}

GenericCategory *WaypointCategory::clone(GenericCategory *target)
{
    auto *copy = target ? qobject_cast<WaypointCategory *>(target) : new WaypointCategory(QString(), QString());
    if (!copy)
        return target;
    copy->update_name(name());
    copy->update_iconFile(m_iconFile);
    return copy;
}

bool WaypointCategory::update_iconFile(const QString &iconFile)
{
    if (m_iconFile == iconFile)
        return false;
    m_iconFile = iconFile;
    emit iconFileChanged(m_iconFile);
    return true;
}

#include "moc_waypointcategory.cpp"
