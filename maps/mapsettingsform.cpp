#include "maps/mapsettingsform.h"

#include <QFileInfo>
#include <QPointer>

#include <functional>

#include "app/enumvalue.h"
#include "elevation/reliefcolorentry.h"
#include "elevation/relieffield.h"
#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/utils.h"
#include "maps/mapcatalogue.h"
#include "maps/mapfileobjectlist.h"
#include "maps/maplayers.h"
#include "settings/units/unithandler.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

// Keys of a relief map's settings in flags2, read by the relief tiles.
const char *const KEY_MIN_HEIGHT = "minheight";
const char *const KEY_MAX_HEIGHT = "maxheight";
const char *const KEY_COLOR_MODE = "colormode";
const char *const KEY_COLOR_TABLE = "colortable";

/// Adds the rows (text, value) to combo and selects the first row whose value is current;
/// without one, nothing is selected.
void appendComboRows(ComboBoxField *combo, const QList<QPair<QString, int>> &rows, int current)
{
    for (const auto &row : rows)
        combo->rows()->append(new KeyValueItem(row.first, row.second));
    for (int i = 0; i < combo->rows()->count(); ++i) {
        if (combo->rows()->at(i)->value().toInt() == current) {
            combo->set_currentIndex(i);
            break;
        }
    }
}

/// The stops of a stored colour table: each element as a ReliefColorEntry, converted when it
/// is of another type, opaque black at 0 when it cannot be.
QVector<ReliefColorEntry> reliefEntriesFromList(const QVariantList &stops)
{
    QVector<ReliefColorEntry> entries;
    entries.reserve(stops.size());
    for (const QVariant &stop : stops) {
        QVariant converted = stop;
        if (stop.userType() == qMetaTypeId<ReliefColorEntry>() || converted.convert(qMetaTypeId<ReliefColorEntry>()))
            entries.append(converted.value<ReliefColorEntry>());
        else
            entries.append(ReliefColorEntry(0, 0, 0, 255, 0.0));
    }
    return entries;
}

/// The check of a new map's required fields: its name, the address of an online map, the
/// maps of a multi map. Gives the label of the first empty one, nothing once all are filled.
std::function<QString()> requiredFieldCheck(MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QString name = translator->strName();
    const QString address = translator->strMapUrl();
    const QString members = translator->strSelectMaps();
    const QPointer<MapFileObject> guarded(map);
    return [guarded, name, address, members]() -> QString {
        if (!guarded)
            return QString();
        if (guarded->name().trimmed().isEmpty())
            return name;
        switch (guarded->mapType()) {
        case MapFileObject::MapType_Online:
        case MapFileObject::MapType_Online_Overlay:
        case MapFileObject::MapType_WMS:
            return guarded->mapFilePath().trimmed().isEmpty() ? address : QString();
        case MapFileObject::MapType_MapsforgeMultimap:
            return guarded->multiMapIds.isEmpty() ? members : QString();
        default:
            return QString();
        }
    };
}

} // namespace

MapSettingsForm::MapSettingsForm(MapManager *manager, MapCatalogue *catalogue, MapLayers *layers)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_layers(layers)
{
}

GenericFieldList *MapSettingsForm::createMapSettingsFields(MapFileObject *map)
{
    if (!map)
        return nullptr;
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(m_manager);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MapFileObject> guarded(map);

    // A new record is stored only with its required fields filled in; until then save names
    // the empty field and the form stays open.
    if (map->dbRowId() < 0)
        fields->setRequiredFieldCheck(requiredFieldCheck(map));

    // Save and cancel each end the form once.
    QObject::connect(fields, &GenericFieldList::save, m_manager, [this, form, guarded]() {
        if (!form)
            return;
        const QString missing = form->missingRequiredField();
        if (!missing.isEmpty()) {
            Translator *texts = Translator::instance();
            emit m_manager->showMessageDialog(texts->strError(), texts->strRequiredFieldMissing().arg(missing));
            return;
        }
        form->disconnect(m_manager);
        emit form->editingFinished();
        form->deleteLater();
        if (!guarded)
            return;
        if (guarded->dbRowId() < 0) {
            m_manager->mapFileListSource()->append(guarded.data());
            guarded->setFolderId(m_manager->mapFolders()->getSelectedFolderId());
        }
        m_catalogue->saveMapRecord(guarded);
    });
    QObject::connect(fields, &GenericFieldList::cancel, m_manager, [this, form, guarded]() {
        if (!form)
            return;
        form->disconnect(m_manager);
        emit form->editingFinished();
        form->deleteLater();
        if (guarded && guarded->dbRowId() < 0)
            guarded->deleteLater();
    });

    auto *nameField = new TextInputField(translator->strName(), map->name());
    QObject::connect(nameField, &TextInputField::textChanged, map, &MapFileObject::set_name);
    fields->append(nameField);

    auto *commentField = new TextInputField(translator->strComment(), map->comments());
    commentField->setTextArea(true);
    QObject::connect(commentField, &TextInputField::textChanged, map, &MapFileObject::set_comments);
    fields->append(commentField);

    auto *attributionField = new TextInputField(translator->strAttribution(), map->attribution());
    QObject::connect(attributionField, &TextInputField::textChanged, map, &MapFileObject::set_attribution);
    fields->append(attributionField);

    // The folder combo counts rows of the sorted folder view; the map's folder falls back to
    // the first folder of the source list when its id names none.
    auto *folderField = new ComboboxButtonField(translator->strFolder(), QString());
    SortedGenericFolderList *folders = m_manager->mapFolders()->folders();
    folderField->update_ptrModel(folders);
    folderField->update_textRole(QStringLiteral("label"));
    if (GenericFolder *folder = m_manager->mapFolders()->getFolderForId(map->folderId(), true)) {
        const int sourceRow = m_manager->mapFolders()->sourceFolders()->indexOf(folder);
        const QModelIndex sourceIndex = m_manager->mapFolders()->sourceFolders()->index(sourceRow, 0);
        folderField->set_currentIndex(folders->mapFromSource(sourceIndex).row());
    }
    m_manager->mapFolders()->offerNewFolderOn(folderField);
    QObject::connect(folderField, &ComboBoxField::currentIndexChanged, map, [folders, map](int index) {
        if (index < 0)
            return;
        if (GenericFolder *folder = folders->get(index))
            map->setFolderId(folder->dbRowId());
    });
    fields->append(folderField);

    auto *autoSwitchField = new CheckboxField(translator->strAutomaticMapSwitching(), map->isAutoMapSwitching());
    QObject::connect(autoSwitchField, &CheckboxField::checkedChanged, map, &MapFileObject::setAutoMapSwitching);
    fields->append(autoSwitchField);

    auto *overlayField = new CheckboxField(translator->strIsOverlay(), map->isOverlay());
    QObject::connect(overlayField, &CheckboxField::checkedChanged, map, &MapFileObject::setIsOverlay);
    fields->append(overlayField);

    appendMapTypeFields(fields, map);
    appendAdvancedFields(fields, map);
    return fields;
}

void MapSettingsForm::appendMapTypeFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QString advanced = translator->strAdvanced();
    switch (map->mapType()) {
    case MapFileObject::MapType_Online:
    case MapFileObject::MapType_Online_Overlay:
    case MapFileObject::MapType_WMS: {
        auto *typeField = new ComboBoxField(translator->strOnlineMapType());
        appendComboRows(typeField,
                        {{translator->strOnlineMap(), int(MapFileObject::MapType_Online)},
                         {translator->strWMSMap(), int(MapFileObject::MapType_WMS)}},
                        int(map->mapType()));
        QObject::connect(typeField, &ComboBoxField::currentIndexChanged, map, [typeField, map](int index) {
            if (index >= 0 && index < typeField->rows()->count())
                map->set_mapType(enumValue<MapFileObject::MapType>(typeField->rows()->at(index)->value().toInt(),
                                                                   MapFileObject::MapType_Online));
        });
        fields->append(typeField);

        auto *urlField = new TextInputField(translator->strMapUrl(), map->mapFilePath());
        QObject::connect(urlField, &TextInputField::textChanged, map, &MapFileObject::set_mapFilePath);
        fields->append(urlField);
        fields->append(new InfoTextField(translator->strOnlineMapUrlInfoText()));

        auto *projectionField = new ComboBoxField(translator->strMapProjection());
        QList<QPair<QString, int>> projections;
        for (const auto &projection : map->getSupportedMapProjectionsList())
            projections.append({projection.first, int(projection.second)});
        appendComboRows(projectionField, projections, int(map->mapProjection()));
        QObject::connect(projectionField, &ComboBoxField::currentIndexChanged, map, [projectionField, map](int index) {
            if (index >= 0 && index < projectionField->rows()->count())
                map->set_mapProjection(enumValue<MapFileObject::MapProjection>(
                    projectionField->rows()->at(index)->value().toInt(), MapFileObject::EPSG_4326));
        });
        fields->append(projectionField);

        auto *headersField = new TextInputField(translator->strServerHeaders(), map->getHeadersAsString());
        headersField->setTextArea(true);
        QObject::connect(headersField, &TextInputField::textChanged, map, &MapFileObject::setHeadersFromString);
        fields->append(headersField);
        fields->append(new InfoTextField(translator->strOnlineMapHeadersInfoText()));
        break;
    }
    case MapFileObject::MapType_Mapsforge:
    case MapFileObject::MapType_Sqlite_MBTiles:
    case MapFileObject::MapType_Sqlite_Locus:
    case MapFileObject::MapType_RMap:
    case MapFileObject::MapType_Sqlite_Oruxmaps: {
        UnitHandler *units = UnitHandler::instance();
        const QGeoRectangle box = map->boundingBox();
        const QList<QPair<QString, QString>> facts{
            {translator->strMapFilename(), QFileInfo(map->mapFilePath()).fileName()},
            {translator->strBoundingBox(),
             QStringLiteral("%1\n%2").arg(units->convertGeoCoordinateToString(box.topLeft(), -1),
                                          units->convertGeoCoordinateToString(box.bottomRight(), -1))},
            {translator->strModified(), map->modifiedDateTime().toString(Qt::TextDate)},
            {translator->strMapFileSize(), getFileSizeString(map->filesize())}};
        for (int i = 0; i < facts.size(); ++i) {
            auto *field = new TextInputField(facts.at(i).first, facts.at(i).second);
            if (i == 1)
                field->setTextArea(true);
            field->update_enabled(false);
            field->update_section(advanced);
            fields->append(field);
        }
        break;
    }
    case MapFileObject::MapType_MapsforgeMultimap: {
        auto *membersField = new ButtonField(translator->strSelectMaps());
        QObject::connect(membersField, &ButtonField::clicked, map, [this, map]() { showMultiMapSelection(map); });
        fields->append(membersField);
        break;
    }
    case MapFileObject::MapType_Hillshader: {
        auto *magnitudeField = new IntInputField(
            translator->strMagnitude(), map->flags2().value(HillshaderProviderThread::magnitudeKey, 200).toInt());
        magnitudeField->update_minimum(0);
        magnitudeField->update_maximum(255);
        QObject::connect(magnitudeField, &IntInputField::valueChanged, map, [this, map](int value) {
            map->setFlags2Value(HillshaderProviderThread::magnitudeKey, value);
            m_layers->reloadMapWhereShown(map);
        });
        fields->append(magnitudeField);
        break;
    }
    case MapFileObject::MapType_Relief:
        appendReliefFields(fields, map);
        break;
    default:
        break;
    }
}

void MapSettingsForm::appendReliefFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QVariantHash flags2 = map->flags2();

    auto *minField = new IntInputField(translator->strMinAltitude(), flags2.value(KEY_MIN_HEIGHT, 0).toInt());
    auto *maxField = new IntInputField(translator->strMaxAltitude(), flags2.value(KEY_MAX_HEIGHT, 5000).toInt());
    for (IntInputField *field : {minField, maxField}) {
        field->update_minimum(-10000);
        field->update_maximum(100000);
        fields->append(field);
    }
    QObject::connect(minField, &IntInputField::valueChanged, map,
                     [map](int value) { map->setFlags2Value(KEY_MIN_HEIGHT, value); });
    QObject::connect(maxField, &IntInputField::valueChanged, map,
                     [map](int value) { map->setFlags2Value(KEY_MAX_HEIGHT, value); });

    auto *modeField = new ComboBoxField(translator->strColorMode());
    appendComboRows(modeField, {{translator->strLinear(), 0}, {translator->strNearest(), 1}},
                    flags2.value(KEY_COLOR_MODE, 0).toInt());
    QObject::connect(modeField, &ComboBoxField::currentIndexChanged, map, [modeField, map](int index) {
        if (index >= 0 && index < modeField->rows()->count())
            map->setFlags2Value(KEY_COLOR_MODE, modeField->rows()->at(index)->value().toInt());
    });
    fields->append(modeField);

    // The scheme is a child of the form and goes with it.
    QVector<ReliefColorEntry> entries = reliefEntriesFromList(flags2.value(KEY_COLOR_TABLE).toList());
    if (entries.isEmpty()) {
        ReliefObjectList schemes;
        if (schemes.count() > 0)
            entries = schemes.at(0)->entries();
    }
    auto *relief = new ReliefObject(fields, entries);
    auto *reliefField = new ReliefField(relief, translator->strColors());
    QObject::connect(reliefField, &ReliefField::reliefChanged, map, [this, map](ReliefObject *chosen) {
        if (!chosen)
            return;
        QVariantList stops;
        for (const ReliefColorEntry &entry : chosen->entries())
            stops.append(QVariant::fromValue(entry));
        map->setFlags2Value(KEY_COLOR_TABLE, stops);
        m_layers->reloadMapWhereShown(map);
    });
    QObject::connect(reliefField, &ReliefField::showFieldEditDialog, m_manager, &AbstractManager::showFieldEditDialog);
    fields->append(reliefField);
}

void MapSettingsForm::appendAdvancedFields(GenericFieldList *fields, MapFileObject *map)
{
    Translator *translator = Translator::instance();
    const QString advanced = translator->strAdvanced();

    auto *positionField = new CoordinateInputField(translator->strPosition(),
                                                   QGeoCoordinate(map->defaultLatitude(), map->defaultLongitude()));
    QObject::connect(positionField, &CoordinateInputField::coordinateChanged, map,
                     [map](const QGeoCoordinate &position) {
                         map->set_defaultLatitude(position.latitude());
                         map->set_defaultLongitude(position.longitude());
                     });
    positionField->update_section(advanced);
    fields->append(positionField);

    struct ZoomField {
        QString label;
        int value;
        bool (MapFileObject::*write)(int);
    };
    const ZoomField zoomFields[] = {{translator->strZoom(), map->defaultZoom(), &MapFileObject::set_defaultZoom},
                                    {translator->strMinZoom(), map->minZoom(), &MapFileObject::set_minZoom},
                                    {translator->strMaxZoom(), map->maxZoom(), &MapFileObject::set_maxZoom}};
    for (const ZoomField &zoom : zoomFields) {
        auto *field = new IntInputField(zoom.label, zoom.value);
        field->update_minimum(0);
        field->update_maximum(30);
        field->update_section(advanced);
        QObject::connect(field, &IntInputField::valueChanged, map, zoom.write);
        fields->append(field);
    }

    if (!map->hasMapTypeCacheSupport())
        return;
    auto *cacheSizeField = new IntInputField(translator->strCacheSize(), map->cacheSize());
    cacheSizeField->update_minimum(0);
    cacheSizeField->update_maximum(10000);
    cacheSizeField->update_appendix(translator->strTiles());
    cacheSizeField->update_section(advanced);
    QObject::connect(cacheSizeField, &IntInputField::valueChanged, map, &MapFileObject::set_cacheSize);
    fields->append(cacheSizeField);

    auto *cacheFileField =
        new TextInputField(translator->strCacheFile(), QFileInfo(map->cacheDatabaseFile()).fileName());
    cacheFileField->update_enabled(false);
    cacheFileField->update_section(advanced);
    fields->append(cacheFileField);
}

// The multi map takes the checked rows on OK; it is stored when its form is saved.
void MapSettingsForm::showMultiMapSelection(MapFileObject *multiMap)
{
    auto *selection =
        new ListSelectionObject(Translator::instance()->strMaps(), ListSelectionObject::SM_MultiSelection, m_manager);
    const QList<qlonglong> &members = multiMap->multiMapIds;
    for (int i = 0; i < m_manager->mapFileListSource()->count(); ++i) {
        MapFileObject *map = m_manager->mapFileListSource()->at(i);
        if (map->mapType() != MapFileObject::MapType_Mapsforge)
            continue;
        auto *row = new KeyValueItem(map->name(), qlonglong(map->dbRowId()));
        row->set_checked(members.contains(map->dbRowId()));
        selection->rows()->append(row);
    }
    const QPointer<MapFileObject> guarded(multiMap);
    QObject::connect(selection, &ListSelectionObject::finished, m_manager, [selection, guarded](bool canceled) {
        if (!canceled && guarded) {
            guarded->multiMapIds.clear();
            for (int i = 0; i < selection->rows()->count(); ++i) {
                KeyValueItem *row = selection->rows()->at(i);
                if (row->checked())
                    guarded->multiMapIds.append(row->value().toLongLong());
            }
            guarded->set_mapFilePath(guarded->getMultiMapIdsAsString());
        }
        selection->deleteLater();
    });
    emit m_manager->showListSelectionDialog(selection);
}
