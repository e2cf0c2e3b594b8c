#include "elevation/abstractelevationdataprovider.h"

AbstractElevationDataProvider::AbstractElevationDataProvider(QObject *parent)
    : QObject(parent)
{
}

AbstractElevationDataProvider::~AbstractElevationDataProvider() = default;

AbstractElevationDataProvider *AbstractElevationDataProvider::create(QObject *)
{
    return nullptr;
}

bool AbstractElevationDataProvider::set_silentMode(bool silentMode)
{
    if (m_silentMode == silentMode)
        return false;
    m_silentMode = silentMode;
    emit silentModeChanged(m_silentMode);
    return true;
}
