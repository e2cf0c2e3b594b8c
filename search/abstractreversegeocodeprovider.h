#pragma once

#include <QObject>

/// The base of the reverse-geocoding providers. Declared here with the modes and provider
/// ids that the settings object stores; the providers come with reverse geocoding.
class AbstractReverseGeoCodeProvider : public QObject
{
    Q_OBJECT
public:
    enum ProviderMode : int {
        PT_MapOrProvider = 0,
        PT_MapOnly = 1,
        PT_ProviderOnly = 2
    };
    Q_ENUM(ProviderMode)

    enum Provider : int {
        P_Nominatim = 0,
        P_Map = 1
    };
    Q_ENUM(Provider)
};
