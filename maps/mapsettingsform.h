#pragma once

class GenericFieldList;
class MapCatalogue;
class MapFileObject;
class MapLayers;
class MapManager;

/// The settings form of one map for the map manager (createMapSettingsFields): the common
/// fields, the fields of the map's kind (online address and headers, file facts, the members
/// of a multi map, hill shading, relief heights and colours) and the advanced fields. Every
/// field writes its change into the record at once; saving stores it through the catalogue,
/// and a new hill-shading magnitude or colour scheme reloads the layer that shows the map.
///
/// Life: made and owned by the map manager; the forms and dialogs it makes belong to the
/// manager and are requested through its signals. GUI thread only.
class MapSettingsForm
{
public:
    MapSettingsForm(MapManager *manager, MapCatalogue *catalogue, MapLayers *layers);

    /// See MapManager::createMapSettingsFields.
    GenericFieldList *createMapSettingsFields(MapFileObject *map);

private:
    /// The fields of the form that depend on the map's kind.
    void appendMapTypeFields(GenericFieldList *fields, MapFileObject *map);
    void appendReliefFields(GenericFieldList *fields, MapFileObject *map);
    void appendAdvancedFields(GenericFieldList *fields, MapFileObject *map);
    /// Offers the single Mapsforge maps as members of multiMap, its members checked.
    void showMultiMapSelection(MapFileObject *multiMap);

    MapManager *m_manager;
    MapCatalogue *m_catalogue;
    MapLayers *m_layers;
};
