#pragma once

#include <QObject>

#include "settings/reversegeocodeconstants.h"

class KeyValueItemList;

/// The base of the reverse-geocoding providers, which turn a position into an address.
/// Its enumerations ProviderMode and Provider are those the settings reverseGeoCodeMode and
/// lastReverseGeoCodeProviderId store: the class derives from ReverseGeoCodeConstants, so
/// AbstractReverseGeoCodeProvider::PT_MapOnly and ReverseGeoCodeConstants::PT_MapOnly name
/// the same value, in C++ and in QML.
class AbstractReverseGeoCodeProvider : public ReverseGeoCodeConstants
{
    Q_OBJECT
public:
    explicit AbstractReverseGeoCodeProvider(QObject *parent = nullptr);
    ~AbstractReverseGeoCodeProvider() override;

    /// A new list owned by `parent` with one row per online provider the settings offer:
    /// label "Nominatim", value P_Nominatim (0).
    static KeyValueItemList *createProviderList(QObject *parent);
};
