#pragma once

#include <QObject>

/// The reverse-geocoding modes and provider ids, which the settings reverseGeoCodeMode and
/// lastReverseGeoCodeProviderId store. Declared with the settings so that they need nothing
/// of the providers, which take their modes and ids from here.
class ReverseGeoCodeConstants : public QObject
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
