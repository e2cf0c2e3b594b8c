#include "waypoints/abstractfileoverlay.h"

#include "settings/globalsettings.h"

namespace {
const char *const KEY_FILENAME = "filename";
} // namespace

AbstractFileOverlay::AbstractFileOverlay(OverlayType type, QObject *parent)
    : AbstractOverlay(type, parent)
{
}

AbstractFileOverlay::~AbstractFileOverlay() = default;

void AbstractFileOverlay::loadFromMap(const QVariantMap &map)
{
    AbstractOverlay::loadFromMap(map);
    if (!map.contains(QLatin1String(KEY_FILENAME)))
        return;
    const QString stored = map.value(QLatin1String(KEY_FILENAME)).toString();
    // Without the settings object (shut-down) the path stays as stored.
    update_filename(settings() ? settings()->toAbsolutePath(stored) : stored);
}

QVariantMap AbstractFileOverlay::toMap() const
{
    QVariantMap map = AbstractOverlay::toMap();
    map.insert(QLatin1String(KEY_FILENAME), settings() ? settings()->toStoredPath(m_filename) : m_filename);
    return map;
}

bool AbstractFileOverlay::update_filename(const QString &filename)
{
    if (m_filename == filename)
        return false;
    m_filename = filename;
    emit filenameChanged(m_filename);
    return true;
}

#include "moc_abstractfileoverlay.cpp"
