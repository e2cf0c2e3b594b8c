#include "maps/mapsforgestylesettings.h"

#include <QStringList>

MapsforgeStyleSettings::MapsforgeStyleSettings(QObject *parent)
    : QObject(parent)
{
}

MapsforgeStyleSettings::~MapsforgeStyleSettings() = default;

void MapsforgeStyleSettings::setSettingsString(const QString &settings)
{
    m_enabledOverlayIds.clear();
    if (settings.isNull()) {
        m_selectedLayerId = QString();
        return;
    }
    const QStringList parts = settings.split(QLatin1Char(','), Qt::KeepEmptyParts);
    m_selectedLayerId = parts.first();
    for (int i = 1; i < parts.size(); ++i)
        m_enabledOverlayIds.insert(parts.at(i));
}

QString MapsforgeStyleSettings::getSettingsString() const
{
    if (m_selectedLayerId.isNull())
        return QString();
    QString text = m_selectedLayerId;
    if (!m_enabledOverlayIds.isEmpty())
        text += QLatin1Char(',') + QStringList(m_enabledOverlayIds.values()).join(QLatin1Char(','));
    return text;
}
