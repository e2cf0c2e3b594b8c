#pragma once

#include "maps/mapsforgestylesettingsentry.h"
#include "models/qqmlobjectlistmodel.h"

/// The list model of the overlay rows of the index-based style-menu choice, without display
/// or unique-id role. A row appended without parent becomes the list's child.
class MapsforgeStyleSettingsList : public QQmlObjectListModel<MapsforgeStyleSettingsEntry>
{
    Q_OBJECT

public:
    explicit MapsforgeStyleSettingsList(QObject *parent = nullptr)
        : QQmlObjectListModel<MapsforgeStyleSettingsEntry>(parent)
    {
    }
};
