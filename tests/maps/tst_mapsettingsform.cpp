// The map settings form of the map manager on a temporary database: the fields of every kind
// of map with their values, edits written into the record at once, save and cancel of new
// and stored maps, the relief colour table stored and read back, the reloads of the layer
// that shows the map, and the choice of a multi map's members.

#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "core/storage/databasemanager.h"
#include "mapmanagertesthelpers.h"
#include "elevation/reliefcolorentry.h"
#include "elevation/relieffield.h"
#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "fakelayerengine.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

Q_DECLARE_METATYPE(MapFileObject::MapType)

namespace {

using Edit = std::function<void(MapFileObject *)>;

GenericField *fieldByLabel(GenericFieldList *fields, const QString &label)
{
    for (int i = 0; i < fields->count(); ++i) {
        if (fields->at(i)->label() == label)
            return fields->at(i);
    }
    return nullptr;
}

template<typename F>
F *field(GenericFieldList *fields, const QString &label)
{
    return qobject_cast<F *>(fieldByLabel(fields, label));
}

QVariantList stopsOf(const QVector<ReliefColorEntry> &entries)
{
    QVariantList stops;
    for (const ReliefColorEntry &entry : entries)
        stops << QVariant::fromValue(entry);
    return stops;
}

} // namespace

class TestMapSettingsForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fieldsByType_data();
    void fieldsByType();
    void onlineFields_data();
    void onlineFields();
    void offlineFileFields();
    void hillshadingAndReliefDefaults();
    void storedReliefTable();
    void folderField();
    void editsReachRecord();
    void saveAndCancel_data();
    void saveAndCancel();
    void newMapRequiredFields_data();
    void newMapRequiredFields();
    void reliefTableSurvivesRestart();
    void reloads_data();
    void reloads();
    void memberChoice_data();
    void memberChoice();

private:
    qlonglong storeMap(const QString &name, MapFileObject::MapType type, const Edit &edit = {});
    std::unique_ptr<MapFileObject> storedMap(qlonglong id) { return ::storedMap(m_database.get(), id); }
    std::unique_ptr<MapManager> makeManager() { return std::make_unique<MapManager>(m_database.get()); }
    GlobalSettings *settings() const { return GlobalSettings::instance(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestMapSettingsForm::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qRegisterMetaType<ListSelectionObject *>();
    qRegisterMetaType<GenericFieldList *>();
    ReliefColorEntry::registerMetaType();
}

void TestMapSettingsForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = openMapTestDatabase(*m_dir);
    QVERIFY(m_database);
}

void TestMapSettingsForm::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_dir.reset();
}

qlonglong TestMapSettingsForm::storeMap(const QString &name, MapFileObject::MapType type, const Edit &edit)
{
    return storeMapRecord(m_database.get(), name, type, settings()->mapCachePath(), edit);
}

void TestMapSettingsForm::fieldsByType_data()
{
    QTest::addColumn<MapFileObject::MapType>("type");
    QTest::addColumn<QStringList>("typeLabels");
    QTest::addColumn<bool>("cacheFields");

    Translator *t = Translator::instance();
    const QStringList online{t->strOnlineMapType(), t->strMapUrl(),        t->strOnlineMapUrlInfoText(),
                             t->strMapProjection(), t->strServerHeaders(), t->strOnlineMapHeadersInfoText()};
    const QStringList offline{t->strMapFilename(), t->strBoundingBox(), t->strModified(), t->strMapFileSize()};
    QTest::newRow("online") << MapFileObject::MapType_Online << online << true;
    QTest::newRow("online overlay") << MapFileObject::MapType_Online_Overlay << online << true;
    QTest::newRow("WMS") << MapFileObject::MapType_WMS << online << true;
    QTest::newRow("Mapsforge") << MapFileObject::MapType_Mapsforge << offline << true;
    QTest::newRow("MBTiles: no cache") << MapFileObject::MapType_Sqlite_MBTiles << offline << false;
    QTest::newRow("Locus: no cache") << MapFileObject::MapType_Sqlite_Locus << offline << false;
    QTest::newRow("RMap") << MapFileObject::MapType_RMap << offline << true;
    QTest::newRow("Oruxmaps") << MapFileObject::MapType_Sqlite_Oruxmaps << offline << true;
    QTest::newRow("multi map") << MapFileObject::MapType_MapsforgeMultimap << QStringList{t->strSelectMaps()} << true;
    QTest::newRow("hill shading") << MapFileObject::MapType_Hillshader << QStringList{t->strMagnitude()} << true;
    QTest::newRow("relief") << MapFileObject::MapType_Relief
                            << QStringList{t->strMinAltitude(), t->strMaxAltitude(), t->strColorMode(), t->strColors()}
                            << true;
}

// The labels in order, the kinds of the common and advanced fields, and which fields are
// disabled and advanced: the four facts of an offline file, the cache file, and the advanced
// block.
void TestMapSettingsForm::fieldsByType()
{
    QFETCH(MapFileObject::MapType, type);
    QFETCH(QStringList, typeLabels);
    QFETCH(bool, cacheFields);

    Translator *t = Translator::instance();
    storeMap("Map", type);
    auto manager = makeManager();
    GenericFieldList *fields = manager->createMapSettingsFields(findByName(*manager, "Map"));
    QVERIFY(fields);
    QCOMPARE(fields->parent(), manager.get());

    QStringList advanced{t->strPosition(), t->strZoom(), t->strMinZoom(), t->strMaxZoom()};
    if (cacheFields)
        advanced << t->strCacheSize() << t->strCacheFile();
    const QStringList expected =
        QStringList{
            t->strName(),     t->strComment(), t->strAttribution(), t->strFolder(), t->strAutomaticMapSwitching(),
            t->strIsOverlay()}
        + typeLabels + advanced;
    QStringList labels;
    QStringList disabled;
    QStringList inAdvanced;
    for (int i = 0; i < fields->count(); ++i) {
        GenericField *f = fields->at(i);
        QCOMPARE(f->parent(), fields);
        labels << f->label();
        if (!f->enabled())
            disabled << f->label();
        if (f->section() == t->strAdvanced())
            inAdvanced << f->label();
        else
            QVERIFY2(f->section().isEmpty(), qPrintable(f->label()));
    }
    QCOMPARE(labels, expected);

    const bool offlineFile = typeLabels.contains(t->strMapFilename());
    QStringList expectedDisabled = offlineFile ? typeLabels : QStringList();
    if (cacheFields)
        expectedDisabled << t->strCacheFile();
    QCOMPARE(disabled, expectedDisabled);
    QCOMPARE(inAdvanced, (offlineFile ? typeLabels : QStringList()) + advanced);

    const QList<GenericField::FieldType> commonKinds{GenericField::FT_TextInput, GenericField::FT_TextArea,
                                                     GenericField::FT_TextInput, GenericField::FT_ComboBoxButton,
                                                     GenericField::FT_Checkbox,  GenericField::FT_Checkbox};
    for (int i = 0; i < commonKinds.size(); ++i)
        QCOMPARE(fields->at(i)->fieldType(), commonKinds.at(i));
    QCOMPARE(fieldByLabel(fields, t->strPosition())->fieldType(), GenericField::FT_GeoCoordinate);
    if (cacheFields) {
        auto *cacheSize = field<IntInputField>(fields, t->strCacheSize());
        QCOMPARE(cacheSize->appendix(), t->strTiles());
        QCOMPARE(cacheSize->maximum(), 10000);
        QCOMPARE(field<TextInputField>(fields, t->strCacheFile())->text(), QStringLiteral("Map.cache"));
    }
    QCOMPARE(field<IntInputField>(fields, t->strMaxZoom())->maximum(), 30);
}

void TestMapSettingsForm::onlineFields_data()
{
    QTest::addColumn<MapFileObject::MapType>("type");
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<MapFileObject::MapType>("typeAfter");

    QTest::newRow("online") << MapFileObject::MapType_Online << 0 << 1 << MapFileObject::MapType_WMS;
    QTest::newRow("WMS") << MapFileObject::MapType_WMS << 1 << 0 << MapFileObject::MapType_Online;
    QTest::newRow("overlay: no row, then online")
        << MapFileObject::MapType_Online_Overlay << -1 << 0 << MapFileObject::MapType_Online;
    QTest::newRow("overlay: no row, index past the rows ignored")
        << MapFileObject::MapType_Online_Overlay << -1 << 2 << MapFileObject::MapType_Online_Overlay;
}

void TestMapSettingsForm::onlineFields()
{
    QFETCH(MapFileObject::MapType, type);
    QFETCH(int, typeRow);
    QFETCH(int, chosenRow);
    QFETCH(MapFileObject::MapType, typeAfter);

    Translator *t = Translator::instance();
    storeMap("Map", type, [](MapFileObject *map) {
        map->set_mapFilePath(QStringLiteral("https://tiles.example/{z}/{x}/{y}.png"));
        map->set_mapProjection(MapFileObject::EPSG_900913);
        map->set_headers(QVariantHash{{"User-Agent", "Vordanthis/1"}});
    });
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Map");
    GenericFieldList *fields = manager->createMapSettingsFields(map);

    auto *typeField = field<ComboBoxField>(fields, t->strOnlineMapType());
    QCOMPARE(typeField->rows()->count(), 2);
    QCOMPARE(typeField->rows()->at(0)->label(), t->strOnlineMap());
    QCOMPARE(typeField->rows()->at(1)->value().toInt(), 5);
    QCOMPARE(typeField->currentIndex(), typeRow);
    auto *projection = field<ComboBoxField>(fields, t->strMapProjection());
    QCOMPARE(projection->rows()->count(), 2);
    QCOMPARE(projection->rows()->at(1)->label(), QStringLiteral("EPSG:900913"));
    QCOMPARE(projection->currentIndex(), 1);
    QCOMPARE(field<TextInputField>(fields, t->strMapUrl())->text(), map->mapFilePath());
    auto *headers = field<TextInputField>(fields, t->strServerHeaders());
    QCOMPARE(headers->fieldType(), GenericField::FT_TextArea);
    QCOMPARE(headers->text(), map->getHeadersAsString());
    QCOMPARE(headers->text(), QStringLiteral("User-Agent:Vordanthis/1\n"));

    typeField->set_currentIndex(chosenRow);
    QCOMPARE(map->mapType(), typeAfter);
    projection->set_currentIndex(0);
    QCOMPARE(map->mapProjection(), MapFileObject::EPSG_4326);
    headers->set_text(QStringLiteral("Referer:https://example.org\nno colon here"));
    QCOMPARE(map->headers(), (QVariantHash{{"Referer", "https://example.org"}}));
    field<TextInputField>(fields, t->strMapUrl())->set_text(QStringLiteral("https://other/{z}/{x}/{y}"));
    QCOMPARE(map->mapFilePath(), QStringLiteral("https://other/{z}/{x}/{y}"));
}

void TestMapSettingsForm::offlineFileFields()
{
    Translator *t = Translator::instance();
    const QGeoRectangle box(QGeoCoordinate(47.5, 10.25), QGeoCoordinate(46.75, 11.5));
    storeMap("Alps", MapFileObject::MapType_Mapsforge, [&box](MapFileObject *map) {
        map->set_mapFilePath(QStringLiteral("/data/maps/alps.summer.map"));
        map->set_boundingBox(box);
        map->set_filesize(3 * 1048576 + 524288);
        map->set_timeModified(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC).toMSecsSinceEpoch());
    });
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Alps");
    GenericFieldList *fields = manager->createMapSettingsFields(map);

    QCOMPARE(field<TextInputField>(fields, t->strMapFilename())->text(), QStringLiteral("alps.summer.map"));
    auto *boxField = field<TextInputField>(fields, t->strBoundingBox());
    QCOMPARE(boxField->fieldType(), GenericField::FT_TextArea);
    UnitHandler *units = UnitHandler::instance();
    QCOMPARE(boxField->text(), units->convertGeoCoordinateToString(box.topLeft(), -1) + QLatin1Char('\n')
                                   + units->convertGeoCoordinateToString(box.bottomRight(), -1));
    QCOMPARE(field<TextInputField>(fields, t->strModified())->text(), map->modifiedDateTime().toString(Qt::TextDate));
    QCOMPARE(field<TextInputField>(fields, t->strMapFileSize())->text(), QStringLiteral("3.50MB"));
}

void TestMapSettingsForm::hillshadingAndReliefDefaults()
{
    Translator *t = Translator::instance();
    storeMap("Shading", MapFileObject::MapType_Hillshader);
    storeMap("Relief", MapFileObject::MapType_Relief);
    auto manager = makeManager();

    GenericFieldList *shading = manager->createMapSettingsFields(findByName(*manager, "Shading"));
    auto *magnitude = field<IntInputField>(shading, t->strMagnitude());
    QCOMPARE(magnitude->value(), 200);
    QCOMPARE(magnitude->minimum(), 0);
    QCOMPARE(magnitude->maximum(), 255);

    GenericFieldList *relief = manager->createMapSettingsFields(findByName(*manager, "Relief"));
    for (const QString &label : {t->strMinAltitude(), t->strMaxAltitude()}) {
        QCOMPARE(field<IntInputField>(relief, label)->minimum(), -10000);
        QCOMPARE(field<IntInputField>(relief, label)->maximum(), 100000);
    }
    QCOMPARE(field<IntInputField>(relief, t->strMinAltitude())->value(), 0);
    QCOMPARE(field<IntInputField>(relief, t->strMaxAltitude())->value(), 5000);
    auto *mode = field<ComboBoxField>(relief, t->strColorMode());
    QCOMPARE(mode->currentIndex(), 0);
    QCOMPARE(mode->rows()->at(1)->label(), t->strNearest());
    auto *colours = field<ReliefField>(relief, t->strColors());
    QVERIFY(colours);
    QCOMPARE(colours->relief()->parent(), relief);
    ReliefObjectList schemes;
    QCOMPARE(colours->relief()->entries(), schemes.at(0)->entries());
}

// Stored stops come back in order; an element of another type that converts is converted,
// one that cannot becomes opaque black at 0.
void TestMapSettingsForm::storedReliefTable()
{
    Translator *t = Translator::instance();
    const ReliefColorEntry first(10, 20, 30, 40, 0.25);
    storeMap("Relief", MapFileObject::MapType_Relief, [&first](MapFileObject *map) {
        QVariantHash flags2 = map->flags2();
        flags2.insert("colortable", QVariantList{QVariant::fromValue(first), QStringLiteral("not a stop")});
        flags2.insert("minheight", -300);
        flags2.insert("maxheight", 4200);
        flags2.insert("colormode", 1);
        map->set_flags2(flags2);
    });
    auto manager = makeManager();
    GenericFieldList *fields = manager->createMapSettingsFields(findByName(*manager, "Relief"));
    QCOMPARE(field<IntInputField>(fields, t->strMinAltitude())->value(), -300);
    QCOMPARE(field<IntInputField>(fields, t->strMaxAltitude())->value(), 4200);
    QCOMPARE(field<ComboBoxField>(fields, t->strColorMode())->currentIndex(), 1);
    QCOMPARE(field<ReliefField>(fields, t->strColors())->relief()->entries(),
             (QVector<ReliefColorEntry>{first, ReliefColorEntry(0, 0, 0, 255, 0.0)}));
}

void TestMapSettingsForm::folderField()
{
    Translator *t = Translator::instance();
    storeMap("Loose", MapFileObject::MapType_Online);
    storeMap("Filed", MapFileObject::MapType_Online);
    auto manager = makeManager();
    GenericFolderManager *folders = manager->mapFolders();
    GenericFolder *zulu = folders->addFolder(QStringLiteral("Zulu"));
    GenericFolder *alps = folders->addFolder(QStringLiteral("Alps"));
    findByName(*manager, "Filed")->setFolderId(zulu->dbRowId());

    auto rowOf = [folders](GenericFolder *folder) {
        for (int i = 0; i < folders->folders()->rowCount(); ++i) {
            if (folders->folders()->get(i) == folder)
                return i;
        }
        return -1;
    };

    GenericFieldList *filed = manager->createMapSettingsFields(findByName(*manager, "Filed"));
    auto *folderField = field<ComboboxButtonField>(filed, t->strFolder());
    QCOMPARE(folderField->ptrModel(), folders->folders());
    QCOMPARE(folderField->textRole(), QStringLiteral("label"));
    QCOMPARE(folderField->buttonText(), QStringLiteral("+"));
    QCOMPARE(folderField->currentIndex(), rowOf(zulu));

    // A folder id that names no folder shows the first folder of the source list.
    GenericFieldList *loose = manager->createMapSettingsFields(findByName(*manager, "Loose"));
    QCOMPARE(field<ComboboxButtonField>(loose, t->strFolder())->currentIndex(),
             rowOf(folders->getFolderForId(-1, true)));

    folderField->set_currentIndex(rowOf(alps));
    QCOMPARE(findByName(*manager, "Filed")->folderId(), alps->dbRowId());
    folderField->set_currentIndex(-1);
    QCOMPARE(findByName(*manager, "Filed")->folderId(), alps->dbRowId());
}

void TestMapSettingsForm::editsReachRecord()
{
    Translator *t = Translator::instance();
    const qlonglong id = storeMap("Map", MapFileObject::MapType_Mapsforge);
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Map");
    GenericFieldList *fields = manager->createMapSettingsFields(map);
    QSignalSpy names(map, &MapFileObject::nameChanged);

    field<TextInputField>(fields, t->strName())->set_text(QStringLiteral("Renamed"));
    field<TextInputField>(fields, t->strComment())->set_text(QStringLiteral("Line 1\nLine 2"));
    field<TextInputField>(fields, t->strAttribution())->set_text(QStringLiteral("(c) someone"));
    field<CheckboxField>(fields, t->strAutomaticMapSwitching())->set_checked(true);
    field<CheckboxField>(fields, t->strIsOverlay())->set_checked(true);
    field<CoordinateInputField>(fields, t->strPosition())->set_coordinate(QGeoCoordinate(46.5, 8.25));
    field<IntInputField>(fields, t->strZoom())->set_value(12);
    field<IntInputField>(fields, t->strMinZoom())->set_value(6);
    field<IntInputField>(fields, t->strMaxZoom())->set_value(17);
    field<IntInputField>(fields, t->strCacheSize())->set_value(250);

    QCOMPARE(names.count(), 1);
    QCOMPARE(map->name(), QStringLiteral("Renamed"));
    QCOMPARE(map->comments(), QStringLiteral("Line 1\nLine 2"));
    QCOMPARE(map->attribution(), QStringLiteral("(c) someone"));
    QVERIFY(map->isAutoMapSwitching());
    QVERIFY(map->isOverlay());
    QCOMPARE(map->defaultLatitude(), 46.5);
    QCOMPARE(map->defaultLongitude(), 8.25);
    QCOMPARE(map->defaultZoom(), 12);
    QCOMPARE(map->minZoom(), 6);
    QCOMPARE(map->maxZoom(), 17);
    QCOMPARE(map->cacheSize(), 250);
    // Nothing is stored before the form is saved.
    QCOMPARE(storedMap(id)->name(), QStringLiteral("Map"));
}

void TestMapSettingsForm::saveAndCancel_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("save");

    QTest::newRow("new map saved: listed in the selected folder and stored") << false << true;
    QTest::newRow("new map cancelled: deleted") << false << false;
    QTest::newRow("stored map saved: stored") << true << true;
    QTest::newRow("stored map cancelled: edits kept in memory, unstored") << true << false;
}

void TestMapSettingsForm::saveAndCancel()
{
    QFETCH(bool, stored);
    QFETCH(bool, save);

    Translator *t = Translator::instance();
    if (stored)
        storeMap("Map", MapFileObject::MapType_Online);
    auto manager = makeManager();
    GenericFolder *selected = manager->mapFolders()->addFolder(QStringLiteral("Selected"));
    GenericFolder *other = manager->mapFolders()->addFolder(QStringLiteral("Other"));
    manager->mapFolders()->setSelectedFolderId(selected->dbRowId());
    const int countBefore = manager->mapFileListSource()->count();

    QPointer<MapFileObject> map =
        stored ? findByName(*manager, "Map") : MapFileObject::create(MapFileObject::MapType_Online);
    QPointer<GenericFieldList> fields = manager->createMapSettingsFields(map);
    QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
    field<TextInputField>(fields, t->strName())->set_text(QStringLiteral("Edited"));
    // A new map is stored only with its address (newMapRequiredFields).
    field<TextInputField>(fields, t->strMapUrl())->set_text(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
    for (int i = 0; i < manager->mapFolders()->folders()->rowCount(); ++i) {
        if (manager->mapFolders()->folders()->get(i) == other)
            field<ComboboxButtonField>(fields, t->strFolder())->set_currentIndex(i);
    }
    QCOMPARE(map->folderId(), other->dbRowId());

    if (save)
        emit fields->save();
    else
        emit fields->cancel();
    QCOMPARE(finished.count(), 1);
    // A second signal of the page is not handled again.
    emit fields->save();
    QCOMPARE(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fields);

    if (!stored && !save) {
        QVERIFY(!map);
        QCOMPARE(manager->mapFileListSource()->count(), countBefore);
        return;
    }
    QVERIFY(map);
    QCOMPARE(map->name(), QStringLiteral("Edited"));
    QCOMPARE(manager->mapFileListSource()->count(), countBefore + (stored ? 0 : 1));
    QVERIFY(manager->mapFileListSource()->contains(map));
    QVERIFY(map->dbRowId() >= 0);
    std::unique_ptr<MapFileObject> read = storedMap(map->dbRowId());
    QCOMPARE(read->name(), save ? QStringLiteral("Edited") : QStringLiteral("Map"));
    if (save)
        QCOMPARE(read->folderId(), stored ? other->dbRowId() : selected->dbRowId());
}

// The stops chosen in the form are stored with the map and read back identical by a new
// manager on the same database.
void TestMapSettingsForm::newMapRequiredFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("withMember");
    QTest::addColumn<QString>("missing"); // the label of the empty field; empty: stored
    Translator *t = Translator::instance();
    const QString address = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    QTest::newRow("online, empty") << int(MapFileObject::MapType_Online) << ""
                                   << "" << false << t->strName();
    QTest::newRow("online, name only") << int(MapFileObject::MapType_Online) << "Topo"
                                       << "" << false << t->strMapUrl();
    QTest::newRow("online, blank name") << int(MapFileObject::MapType_Online) << "  " << address << false
                                        << t->strName();
    QTest::newRow("online, complete") << int(MapFileObject::MapType_Online) << "Topo" << address << false << "";
    QTest::newRow("multi map, empty") << int(MapFileObject::MapType_MapsforgeMultimap) << ""
                                      << "" << false << t->strName();
    QTest::newRow("multi map, no maps") << int(MapFileObject::MapType_MapsforgeMultimap) << "Alps"
                                        << "" << false << t->strSelectMaps();
    QTest::newRow("multi map, complete") << int(MapFileObject::MapType_MapsforgeMultimap) << "Alps"
                                         << "" << true << "";
}

// A new map is stored only with its required fields filled in: save names the first empty one
// in a message and keeps the form; Escape's cancel drops the record.
void TestMapSettingsForm::newMapRequiredFields()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(bool, withMember);
    QFETCH(QString, missing);
    Translator *t = Translator::instance();
    auto manager = makeManager();
    const int countBefore = manager->mapFileListSource()->count();
    QPointer<MapFileObject> map = MapFileObject::create(MapFileObject::MapType(type));
    QPointer<GenericFieldList> fields = manager->createMapSettingsFields(map);
    QVERIFY(fields);
    field<TextInputField>(fields, t->strName())->set_text(name);
    if (!address.isEmpty())
        field<TextInputField>(fields, t->strMapUrl())->set_text(address);
    if (withMember)
        map->multiMapIds.append(7);
    QCOMPARE(fields->missingRequiredField(), missing);

    QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    emit fields->save();
    if (!missing.isEmpty()) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(1).toString(), t->strRequiredFieldMissing().arg(missing));
        QCOMPARE(manager->mapFileListSource()->count(), countBefore);
        QVERIFY(map->dbRowId() < 0);
        emit fields->cancel();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fields);
        QVERIFY(!map);
        QCOMPARE(manager->mapFileListSource()->count(), countBefore);
        return;
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(manager->mapFileListSource()->count(), countBefore + 1);
    QVERIFY(map && map->dbRowId() >= 0);
}

void TestMapSettingsForm::reliefTableSurvivesRestart()
{
    Translator *t = Translator::instance();
    const qlonglong id = storeMap("Relief", MapFileObject::MapType_Relief);
    const QVector<ReliefColorEntry> chosen{ReliefColorEntry(1, 2, 3, 4, 0.0), ReliefColorEntry(250, 128, 0, 200, 0.3),
                                           ReliefColorEntry(255, 255, 255, 255, 1.0)};
    {
        auto manager = makeManager();
        GenericFieldList *fields = manager->createMapSettingsFields(findByName(*manager, "Relief"));
        auto *colours = field<ReliefField>(fields, t->strColors());
        colours->relief()->setEntries(chosen);
        emit colours->reliefChanged(colours->relief());
        QCOMPARE(findByName(*manager, "Relief")->flags2().value("colortable").toList(), stopsOf(chosen));
        emit fields->save();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("maindb.sqlite")));
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Relief");
    QCOMPARE(map->dbRowId(), id);
    const QVariantList stops = map->flags2().value("colortable").toList();
    QCOMPARE(stops.size(), chosen.size());
    for (const QVariant &stop : stops)
        QCOMPARE(stop.userType(), qMetaTypeId<ReliefColorEntry>());
    QCOMPARE(stops, stopsOf(chosen));
    GenericFieldList *fields = manager->createMapSettingsFields(map);
    QCOMPARE(field<ReliefField>(fields, t->strColors())->relief()->entries(), chosen);
}

void TestMapSettingsForm::reloads_data()
{
    QTest::addColumn<MapFileObject::MapType>("type");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("reloaded");

    QTest::newRow("magnitude, main layer") << MapFileObject::MapType_Hillshader << "magnitude"
                                           << "magnitude" << 0 << true;
    QTest::newRow("magnitude, overlay layer") << MapFileObject::MapType_Hillshader << "magnitude"
                                              << "magnitude" << 1 << true;
    QTest::newRow("magnitude, shown nowhere") << MapFileObject::MapType_Hillshader << "magnitude"
                                              << "magnitude" << -1 << false;
    QTest::newRow("colours") << MapFileObject::MapType_Relief << "colours"
                             << "colortable" << 1 << true;
    QTest::newRow("minimum altitude") << MapFileObject::MapType_Relief << "min"
                                      << "minheight" << 1 << false;
    QTest::newRow("maximum altitude") << MapFileObject::MapType_Relief << "max"
                                      << "maxheight" << 1 << false;
    QTest::newRow("colour mode") << MapFileObject::MapType_Relief << "mode"
                                 << "colormode" << 1 << false;
}

// Settings of hill shading and relief are written into flags2 without a change signal of the
// record; only magnitude and colours reload the engine of the layer that shows the map.
void TestMapSettingsForm::reloads()
{
    QFETCH(MapFileObject::MapType, type);
    QFETCH(QString, edit);
    QFETCH(QString, key);
    QFETCH(int, layer);
    QFETCH(bool, reloaded);

    Translator *t = Translator::instance();
    // The first map is the one the main layer remembers and opens when it binds.
    storeMap("First", MapFileObject::MapType_Online);
    storeMap("Shown", type);
    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    FakeLayerEngine overlayEngine("overlay");
    manager->addMapLayer(&mainEngine);
    manager->addMapLayer(&overlayEngine);
    MapFileObject *map = findByName(*manager, "Shown");
    if (layer >= 0)
        manager->loadMap(map, MapManager::Layer(layer), QGeoCoordinate(), -1);
    mainEngine.calls.clear();
    overlayEngine.calls.clear();

    GenericFieldList *fields = manager->createMapSettingsFields(map);
    QSignalSpy flagSignals(map, &MapFileObject::flags2Changed);
    QVariant expected;
    if (edit == "magnitude") {
        field<IntInputField>(fields, t->strMagnitude())->set_value(77);
        expected = 77;
    } else if (edit == "min") {
        field<IntInputField>(fields, t->strMinAltitude())->set_value(-50);
        expected = -50;
    } else if (edit == "max") {
        field<IntInputField>(fields, t->strMaxAltitude())->set_value(3000);
        expected = 3000;
    } else if (edit == "mode") {
        field<ComboBoxField>(fields, t->strColorMode())->set_currentIndex(1);
        expected = 1;
    } else {
        ReliefObjectList schemes;
        auto *colours = field<ReliefField>(fields, t->strColors());
        colours->relief()->setEntries(schemes.at(schemes.count() - 1)->entries());
        emit colours->reliefChanged(colours->relief());
        expected = stopsOf(schemes.at(schemes.count() - 1)->entries());
    }
    QCOMPARE(map->flags2().value(key), expected);
    QCOMPARE(flagSignals.count(), 0);

    const QStringList reload{QStringLiteral("reloadMap")};
    QCOMPARE(mainEngine.calls, (reloaded && layer == 0) ? reload : QStringList());
    QCOMPARE(overlayEngine.calls, (reloaded && layer == 1) ? reload : QStringList());
}

void TestMapSettingsForm::memberChoice_data()
{
    QTest::addColumn<bool>("canceled");
    QTest::addColumn<QStringList>("checkedAfter");
    QTest::addColumn<QStringList>("membersAfter");

    QTest::newRow("cancel keeps the list") << true << QStringList{"B"} << QStringList{"A", "C"};
    QTest::newRow("confirm takes the checked rows in row order")
        << false << QStringList{"C", "B"} << QStringList{"B", "C"};
    QTest::newRow("confirm with nothing checked empties it") << false << QStringList() << QStringList();
}

void TestMapSettingsForm::memberChoice()
{
    QFETCH(bool, canceled);
    QFETCH(QStringList, checkedAfter);
    QFETCH(QStringList, membersAfter);

    QMap<QString, qlonglong> ids;
    for (const char *name : {"A", "B", "C"})
        ids.insert(name, storeMap(name, MapFileObject::MapType_Mapsforge));
    storeMap("Online", MapFileObject::MapType_Online);
    storeMap("Tiles", MapFileObject::MapType_Sqlite_MBTiles);
    const QString members = QString::number(ids.value("A")) + "," + QString::number(ids.value("C"));
    storeMap("Multi", MapFileObject::MapType_MapsforgeMultimap,
             [&members](MapFileObject *map) { map->set_mapFilePath(members); });
    auto manager = makeManager();
    MapFileObject *multi = findByName(*manager, "Multi");
    QCOMPARE(multi->multiMapIds, (QList<qlonglong>{ids.value("A"), ids.value("C")}));

    GenericFieldList *fields = manager->createMapSettingsFields(multi);
    QSignalSpy dialogs(manager.get(), &AbstractManager::showListSelectionDialog);
    auto *button = field<ButtonField>(fields, Translator::instance()->strSelectMaps());
    emit button->clicked();
    QCOMPARE(dialogs.count(), 1);
    QPointer<ListSelectionObject> selection = dialogs.at(0).at(0).value<ListSelectionObject *>();
    QCOMPARE(selection->title(), Translator::instance()->strMaps());
    QCOMPARE(selection->selectionMode(), ListSelectionObject::SM_MultiSelection);

    QStringList offered;
    QStringList checked;
    for (int i = 0; i < selection->rows()->count(); ++i) {
        KeyValueItem *row = selection->rows()->at(i);
        offered << row->label();
        QCOMPARE(row->value().userType(), int(QMetaType::LongLong));
        QCOMPARE(row->value().toLongLong(), ids.value(row->label()));
        if (row->checked())
            checked << row->label();
        row->set_checked(checkedAfter.contains(row->label()));
    }
    QCOMPARE(offered, (QStringList{"A", "B", "C"}));
    QCOMPARE(checked, (QStringList{"A", "C"}));

    QSignalSpy paths(multi, &MapFileObject::mapFilePathChanged);
    emit selection->finished(canceled);
    QStringList expectedIds;
    for (const QString &name : membersAfter)
        expectedIds << QString::number(ids.value(name));
    QCOMPARE(multi->mapFilePath(), canceled ? members : expectedIds.join(','));
    QCOMPARE(multi->multiMapIds.size(), canceled ? 2 : membersAfter.size());
    QCOMPARE(paths.count(), canceled ? 0 : 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!selection);
}

QTEST_MAIN(TestMapSettingsForm)
#include "tst_mapsettingsform.moc"
