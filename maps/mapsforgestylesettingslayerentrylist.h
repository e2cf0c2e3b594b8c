#pragma once

#include "maps/mapsforgestylesettingslayerentry.h"
#include "models/qqmlobjectlistmodel.h"

/// The list model of style-menu layer entries (the base layers of a style, or the overlays of
/// one base layer), without display or unique-id role. An entry appended without parent
/// becomes the list's child.
class MapsforgeStyleSettingsLayerEntryList : public QQmlObjectListModel<MapsforgeStyleSettingsLayerEntry>
{
    Q_OBJECT

public:
    explicit MapsforgeStyleSettingsLayerEntryList(QObject *parent = nullptr)
        : QQmlObjectListModel<MapsforgeStyleSettingsLayerEntry>(parent)
    {
    }
};
