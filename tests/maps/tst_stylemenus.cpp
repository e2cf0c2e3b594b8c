// The menus and forms of the styles page on a temporary database: the tool bar with its sort
// entries and the import picker, the pop-up menu of a style (which entries the layers' styles
// offer and what each one does) with its delete question, the style edit form and the style
// download form with its browser buttons, its archive buttons (whose addresses are settings)
// and its manual download, against a server on the loopback address.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "mapmanagertesthelpers.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/sortedmapstyleobjectlist.h"
#include "maps/stylelayerselectionobject.h"
#include "maps/stylemanager.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/menutexts.h"
#include "support/testfiles.h"
#include "support/testzip.h"
#include "support/urlcatcher.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

using menutest::entryTitled;

const QByteArray THEME = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                         "  <rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"#ff0000\"/></rule>\n"
                         "</rendertheme>\n";

// The theme files whose style menu was read, in order.
QStringList themeReads;

// What a form request carried.
struct FormRequest {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottomMenus;
    QPointer<MenuInfoItemList> topMenus;
    bool cancelable;
};

FormRequest formRequest(const QSignalSpy &spy, int index)
{
    const QList<QVariant> &arguments = spy.at(index);
    return {arguments.at(0).toString(), arguments.at(1).value<GenericFieldList *>(),
            arguments.at(2).value<MenuInfoItemList *>(), arguments.at(3).value<MenuInfoItemList *>(),
            arguments.at(4).toBool()};
}

QStringList fieldLabels(const GenericFieldList *fields)
{
    QStringList labels;
    for (int i = 0; i < fields->count(); ++i)
        labels << fields->at(i)->label();
    return labels;
}

void click(GenericFieldList *fields, int index)
{
    auto *button = qobject_cast<ButtonField *>(fields->at(index));
    QVERIFY(button);
    emit button->clicked();
}

} // namespace

class TestStyleMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageMenus();
    void sortEntries_data();
    void sortEntries();
    void importPicker();
    void importPickerCancelled();

    void popupEntries_data();
    void popupEntries();
    void popupActions_data();
    void popupActions();
    void deleteEntry_data();
    void deleteEntry();

    void editForm();

    void downloadForm();
    void downloadFormBrowserButtons_data();
    void downloadFormBrowserButtons();
    void downloadFormManualDownload();
    void downloadFormArchiveButtons_data();
    void downloadFormArchiveButtons();

private:
    std::unique_ptr<StyleManager> makeManager() { return std::make_unique<StyleManager>(m_database.get()); }
    qlonglong storeStyle(const QString &name, const QString &file, qlonglong time = 1000)
    {
        MapStyleObject style(-1, file, time, MapFileObject::MapType_Mapsforge, name, QString());
        return m_database->saveStyle(&style) ? style.dbRowId() : -1;
    }
    MapStyleObject *findStyle(StyleManager *manager, const QString &name) const
    {
        for (int i = 0; i < manager->mapStyleListSource()->count(); ++i) {
            if (manager->mapStyleListSource()->at(i)->name() == name)
                return manager->mapStyleListSource()->at(i);
        }
        return nullptr;
    }
    MenuInfoItem *popupEntry(StyleManager *manager, const QString &name, const QString &title)
    {
        manager->createPopupMenuForListEntry(findStyle(manager, name));
        return entryTitled(manager->popupMenuEntries(), title);
    }
    MenuInfoItem *moreEntry(StyleManager *manager, const QString &title)
    {
        MenuInfoItem *more = entryTitled(manager->topMenus(), texts()->strMore());
        return more ? entryTitled(more->subMenus(), title) : nullptr;
    }
    /// The style download form of manager, opened from the More menu.
    FormRequest openDownloadForm(StyleManager *manager)
    {
        QSignalSpy forms(manager, &AbstractManager::showFieldEdit);
        moreEntry(manager, texts()->strDownloadStyles())->trigger();
        return forms.count() == 1 ? formRequest(forms, 0) : FormRequest{};
    }
    QString writeTheme(const QString &relative)
    {
        const QString path = m_dir->filePath(relative);
        return QDir().mkpath(QFileInfo(path).path()) && writeTestFile(path, THEME) ? path : QString();
    }
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    Translator *texts() const { return Translator::instance(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestStyleMenus::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapStyleObject *>();
    qRegisterMetaType<QList<MapStyleObject *>>();
    qRegisterMetaType<MapManager::Layer>("MapManager::Layer");
    qRegisterMetaType<SortedMapStyleObjectList::SortType>("SortedMapStyleObjectList::SortType");
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    qRegisterMetaType<FilePickerObject *>();
    qRegisterMetaType<QuestionObject *>();
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<StyleLayerSelectionObject *>();
    // The style menu of a theme is not what these tests look at: the reader only notes the file.
    MapsforgeStyleSettings::themeReader() = [](const QString &path, MFXmlRenderThemeMenuCallback *) {
        themeReads << path;
    };
    // One import at a time: imports finish in the order they were started.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void TestStyleMenus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = openMapTestDatabase(*m_dir);
    QVERIFY(m_database);
    QVERIFY(QDir(settings()->mapStylesPath()).removeRecursively());
    QVERIFY(QDir().mkpath(settings()->mapStylesPath()));
    settings()->update_lastStyleId(-1);
    settings()->update_lastOverlayStyleId(-1);
    settings()->set_desktopWindowMode(false);
    settings()->set_styleDownloadUrl1(QString());
    settings()->set_styleDownloadUrl2(QString());
    themeReads.clear();
}

void TestStyleMenus::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_dir.reset();
}

void TestStyleMenus::pageMenus()
{
    auto manager = makeManager();
    FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
    Translator *t = texts();
    QCOMPARE(menutest::titles(manager->bottomMenus()), QStringList{t->strClose()});
    QCOMPARE(menutest::titles(manager->topMenus()), (QStringList{t->strSearch(), t->strSort(), t->strMore()}));
    QCOMPARE(menutest::icons(manager->topMenus()), (QStringList{s->fa_search(), s->fa_sort(), s->fa_bars()}));
    const QString sort = QStringLiteral("%1 %2");
    QCOMPARE(menutest::titles(manager->topMenus()->at(1)->subMenus()),
             (QStringList{
                 sort.arg(t->strSortByName(), t->strAscending()), sort.arg(t->strSortByName(), t->strDescending()),
                 sort.arg(t->strSortByDate(), t->strAscending()), sort.arg(t->strSortByDate(), t->strDescending())}));
    QCOMPARE(menutest::icons(manager->topMenus()->at(1)->subMenus()),
             (QStringList{s->fa_sort_alpha_asc(), s->fa_sort_alpha_desc(), s->fa_sort_numeric_asc(),
                          s->fa_sort_numeric_desc()}));
    QCOMPARE(menutest::titles(manager->topMenus()->at(2)->subMenus()),
             (QStringList{t->strImportStyles(), t->strDownloadStyles()}));
    QCOMPARE(menutest::icons(manager->topMenus()->at(2)->subMenus()),
             (QStringList{s->fa_plus_circle(), s->fa_download()}));
    for (const MenuInfoItemList *list :
         {manager->topMenus(), manager->topMenus()->at(1)->subMenus(), manager->topMenus()->at(2)->subMenus()}) {
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
            QVERIFY(list->at(i)->visible());
        }
    }

    QSignalSpy toggled(manager.get(), &AbstractManager::toggleSearchField);
    manager->topMenus()->at(0)->trigger();
    QCOMPARE(toggled.count(), 1);
    QSignalSpy close(manager.get(), &AbstractManager::requestCurrentSubViewClose);
    manager->bottomMenus()->at(0)->trigger();
    QCOMPARE(close.count(), 1);
}

void TestStyleMenus::sortEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("order");

    // Added Beta, Gamma, Alpha.
    QTest::newRow("name ascending") << 0 << int(SortedMapStyleObjectList::ST_Name) << true
                                    << QStringList{"Alpha", "Beta", "Gamma"};
    QTest::newRow("name descending") << 1 << int(SortedMapStyleObjectList::ST_Name) << false
                                     << QStringList{"Gamma", "Beta", "Alpha"};
    QTest::newRow("date ascending") << 2 << int(SortedMapStyleObjectList::ST_Added) << true
                                    << QStringList{"Beta", "Gamma", "Alpha"};
    QTest::newRow("date descending") << 3 << int(SortedMapStyleObjectList::ST_Added) << false
                                     << QStringList{"Alpha", "Gamma", "Beta"};
}

void TestStyleMenus::sortEntries()
{
    QFETCH(int, entry);
    QFETCH(int, sortType);
    QFETCH(bool, ascending);
    QFETCH(QStringList, order);

    storeStyle("Alpha", m_dir->filePath("alpha.xml"), 3000);
    storeStyle("Beta", m_dir->filePath("beta.xml"), 1000);
    storeStyle("Gamma", m_dir->filePath("gamma.xml"), 2000);
    auto manager = makeManager();
    SortedMapStyleObjectList *list = manager->mapStyleList();
    QSignalSpy typeChanged(list, &SortedMapStyleObjectList::sortTypeChanged);
    QSignalSpy directionChanged(list, &SortedMapStyleObjectList::sortAscendingChanged);

    manager->topMenus()->at(1)->subMenus()->at(entry)->trigger();
    QCOMPARE(int(list->sortType()), sortType);
    QCOMPARE(list->sortAscending(), ascending);
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(directionChanged.count(), 0);
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->get(row)->name();
    QCOMPARE(shown, order);
}

// Four picked files: four imports in the picked order, the last one drawn in the main layer,
// the first file's folder remembered.
void TestStyleMenus::importPicker()
{
    const QStringList files{writeTheme("first/one.xml"), writeTheme("second/two.xml"), writeTheme("second/three.xml"),
                            writeTheme("third/four.xml")};
    for (const QString &file : files)
        QVERIFY(!file.isEmpty());
    settings()->update_lastStyleImportPath(m_dir->path());

    auto manager = makeManager();
    QSignalSpy requested(manager.get(), &AbstractManager::requestFilePicker);
    QSignalSpy finished(manager.get(), &StyleManager::styleImportFinished);
    QSignalSpy given(manager.get(), &StyleManager::updateMapStyle);

    moreEntry(manager.get(), texts()->strImportStyles())->trigger();
    QCOMPARE(requested.count(), 1);
    QPointer<FilePickerObject> picker = requested.at(0).at(0).value<FilePickerObject *>();
    QVERIFY(picker);
    QCOMPARE(picker->title(), texts()->strImportStyles());
    QCOMPARE(picker->startPath(), m_dir->path());
    QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
    QCOMPARE(picker->fileType(), FilePickerObject::FT_MapStyle);
    QCOMPARE(FilePickerObject::getSuffixes(picker->extensions(), true), (QStringList{"*", "zip"}));
    QCOMPARE(picker->extensions().at(1).label, texts()->strStyles());

    emit picker->pickingFinished(files);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, 20000);
    QStringList imported;
    for (const QList<QVariant> &call : qAsConst(finished))
        imported << QFileInfo(call.at(0).toString()).fileName();
    QCOMPARE(imported, (QStringList{"one.xml", "two.xml", "three.xml", "four.xml"}));
    QCOMPARE(manager->mapStyleListSource()->count(), 4);
    QCOMPARE(given.count(), 1);
    QCOMPARE(given.at(0).at(0).value<MapStyleObject *>()->name(), QStringLiteral("four"));
    QCOMPARE(given.at(0).at(1).value<MapManager::Layer>(), MapManager::L_Main);
    QCOMPARE(settings()->lastStyleId(), findStyle(manager.get(), "four")->dbRowId());
    QCOMPARE(settings()->lastOverlayStyleId(), -1);
    QCOMPARE(QDir(settings()->lastStyleImportPath()), QDir(m_dir->filePath("first")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker.isNull());
}

void TestStyleMenus::importPickerCancelled()
{
    settings()->update_lastStyleImportPath(m_dir->path());
    auto manager = makeManager();
    QSignalSpy requested(manager.get(), &AbstractManager::requestFilePicker);
    QSignalSpy progress(manager.get(), &AbstractManager::showProgressDialog);
    moreEntry(manager.get(), texts()->strImportStyles())->trigger();
    QCOMPARE(requested.count(), 1);
    QPointer<FilePickerObject> picker = requested.at(0).at(0).value<FilePickerObject *>();
    emit picker->pickingFinished(QStringList());
    QCOMPARE(progress.count(), 0);
    QCOMPARE(manager->mapStyleListSource()->count(), 0);
    QCOMPARE(settings()->lastStyleImportPath(), m_dir->path());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker.isNull());
}

void TestStyleMenus::popupEntries_data()
{
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("icons");

    Translator *t = Translator::instance();
    FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
    QTest::newRow("shown in no layer") << "none"
                                       << QStringList{t->strSetAsMapStyle(), t->strSetAsOverlayStyle(), t->strDelete(),
                                                      t->strEdit()}
                                       << QStringList{s->fa_paint_brush(), s->fa_paint_brush(), s->fa_trash(),
                                                      s->fa_edit()};
    QTest::newRow("the main style") << "main" << QStringList{t->strUnload(), t->strEdit()}
                                    << QStringList{s->fa_minus(), s->fa_edit()};
    QTest::newRow("the overlay style") << "overlay" << QStringList{t->strUnload(), t->strEdit()}
                                       << QStringList{s->fa_minus(), s->fa_edit()};
}

void TestStyleMenus::popupEntries()
{
    QFETCH(QString, shownIn);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, icons);

    const qlonglong id = storeStyle("Style", m_dir->filePath("style.xml"));
    storeStyle("Other", m_dir->filePath("other.xml"));
    if (shownIn == QLatin1String("main"))
        settings()->update_lastStyleId(id);
    if (shownIn == QLatin1String("overlay"))
        settings()->update_lastOverlayStyleId(id);
    auto manager = makeManager();
    manager->createPopupMenuForListEntry(findStyle(manager.get(), "Other"));
    manager->createPopupMenuForListEntry(findStyle(manager.get(), "Style"));
    QCOMPARE(menutest::titles(manager->popupMenuEntries()), titles);
    QCOMPARE(menutest::icons(manager->popupMenuEntries()), icons);
    for (int i = 0; i < manager->popupMenuEntries()->count(); ++i) {
        QVERIFY(manager->popupMenuEntries()->at(i)->visible());
        QCOMPARE(manager->popupMenuEntries()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
    }
    manager->createPopupMenuForListEntry(nullptr);
    QCOMPARE(manager->popupMenuEntries()->count(), 0);
}

void TestStyleMenus::popupActions_data()
{
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qlonglong>("mainId");
    QTest::addColumn<qlonglong>("overlayId");
    QTest::addColumn<QString>("given");

    Translator *t = Translator::instance();
    // -2 stands for the style's own id, -3 for the id it had before.
    QTest::newRow("set as map style") << "none" << t->strSetAsMapStyle() << qlonglong(-2) << qlonglong(-1) << "0:Style";
    QTest::newRow("set as overlay style")
        << "none" << t->strSetAsOverlayStyle() << qlonglong(-1) << qlonglong(-2) << "1:Style";
    QTest::newRow("unload the main style")
        << "main" << t->strUnload() << qlonglong(-1) << qlonglong(-1) << "0:" + t->strDefaultMapsforgeStyle();
    QTest::newRow("unload the overlay style")
        << "overlay" << t->strUnload() << qlonglong(-1) << qlonglong(-1) << "1:" + t->strDefaultMapsforgeStyle();
}

void TestStyleMenus::popupActions()
{
    QFETCH(QString, shownIn);
    QFETCH(QString, entry);
    QFETCH(qlonglong, mainId);
    QFETCH(qlonglong, overlayId);
    QFETCH(QString, given);

    const qlonglong id = storeStyle("Style", m_dir->filePath("style.xml"));
    if (shownIn == QLatin1String("main"))
        settings()->update_lastStyleId(id);
    if (shownIn == QLatin1String("overlay"))
        settings()->update_lastOverlayStyleId(id);
    auto manager = makeManager();
    QSignalSpy styles(manager.get(), &StyleManager::updateMapStyle);
    MenuInfoItem *item = popupEntry(manager.get(), "Style", entry);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(settings()->lastStyleId(), mainId == -2 ? id : mainId);
    QCOMPARE(settings()->lastOverlayStyleId(), overlayId == -2 ? id : overlayId);
    QCOMPARE(styles.count(), 1);
    QCOMPARE(QStringLiteral("%1:%2")
                 .arg(styles.at(0).at(1).value<MapManager::Layer>())
                 .arg(styles.at(0).at(0).value<MapStyleObject *>()->name()),
             given);
}

void TestStyleMenus::deleteEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel: nothing deleted") << int(QuestionObject::R_Cancel);
    QTest::newRow("Ok: deleted") << int(QuestionObject::R_Ok);
}

void TestStyleMenus::deleteEntry()
{
    QFETCH(int, answer);
    storeStyle("Kept", m_dir->filePath("kept.xml"));
    storeStyle("Doomed", m_dir->filePath("doomed.xml"));
    auto manager = makeManager();
    QSignalSpy questions(manager.get(), &AbstractManager::showQuestionDialog);
    popupEntry(manager.get(), "Doomed", texts()->strDelete())->trigger();
    QCOMPARE(questions.count(), 1);
    QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
    QVERIFY(question);
    QCOMPARE(question->title(), texts()->strDelete());
    QCOMPARE(question->message(), texts()->strWarningDeleteStyleFile());
    QCOMPARE(question->parent(), manager.get());

    emit question->finished(QuestionObject::Result(answer));
    const bool deleted = answer == QuestionObject::R_Ok;
    QCOMPARE(findStyle(manager.get(), "Doomed") == nullptr, deleted);
    QVERIFY(findStyle(manager.get(), "Kept"));
    const QList<MapStyleObject *> stored = m_database->loadStyles();
    QCOMPARE(stored.size(), deleted ? 1 : 2);
    qDeleteAll(stored);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(question.isNull());
}

// The edits go into the style at once and are stored when the form closes; no layer reads the
// style again for them. The Layers button asks for the style-layer dialog of the style.
void TestStyleMenus::editForm()
{
    const QString file = writeTheme("themes/hiking.xml");
    const qlonglong id = storeStyle("Hiking", file);
    settings()->update_lastStyleId(id);
    auto manager = makeManager();
    MapStyleObject *style = findStyle(manager.get(), "Hiking");
    QVERIFY(style);
    QVERIFY(!style->mapsforgeSettings()->isInitialized());
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
    QSignalSpy styles(manager.get(), &StyleManager::updateMapStyle);
    QSignalSpy reloads(manager.get(), &StyleManager::requestStyleReload);
    popupEntry(manager.get(), "Hiking", texts()->strEdit())->trigger();
    QCOMPARE(forms.count(), 1);
    QCOMPARE(themeReads, QStringList{file});

    const FormRequest form = formRequest(forms, 0);
    Translator *t = texts();
    QCOMPARE(form.title, t->strEditStyle());
    QVERIFY(form.fields);
    QCOMPARE(form.fields->parent(), manager.get());
    QCOMPARE(fieldLabels(form.fields),
             (QStringList{t->strName(), t->strFilename(), t->strEnableHillshadingSupport(), t->strLayers()}));
    QCOMPARE(menutest::titles(form.bottomMenus), QStringList{t->strClose()});
    QVERIFY(!form.topMenus);
    QVERIFY(!form.cancelable);

    auto *name = qobject_cast<TextInputField *>(form.fields->at(0));
    auto *fileName = qobject_cast<TextInputField *>(form.fields->at(1));
    auto *hillshading = qobject_cast<CheckboxField *>(form.fields->at(2));
    QVERIFY(name && fileName && hillshading);
    QCOMPARE(name->text(), QStringLiteral("Hiking"));
    QCOMPARE(fileName->text(), QStringLiteral("hiking.xml"));
    QVERIFY(!fileName->enabled());
    QVERIFY(name->enabled());
    QCOMPARE(hillshading->checked(), false);

    QVERIFY(name->set_text(QStringLiteral("Mountains")));
    QCOMPARE(style->name(), QStringLiteral("Mountains"));
    QVERIFY(hillshading->set_checked(true));
    QVERIFY(style->enableHillshading());
    {
        // Nothing is stored before the form closes.
        const QList<MapStyleObject *> stored = m_database->loadStyles();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0)->name(), QStringLiteral("Hiking"));
        qDeleteAll(stored);
    }

    QSignalSpy dialogs(manager.get(), &StyleManager::showStyleLayerDialog);
    click(form.fields, 3);
    QCOMPARE(dialogs.count(), 1);
    QPointer<StyleLayerSelectionObject> info = dialogs.at(0).at(0).value<StyleLayerSelectionObject *>();
    QVERIFY(info);

    QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
    form.bottomMenus->at(0)->trigger();
    QCOMPARE(finished.count(), 1);
    const QList<MapStyleObject *> stored = m_database->loadStyles();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0)->name(), QStringLiteral("Mountains"));
    QVERIFY(stored.at(0)->enableHillshading());
    qDeleteAll(stored);
    QCOMPARE(styles.count(), 0);
    QCOMPARE(reloads.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields.isNull());
    QVERIFY(form.bottomMenus.isNull());
}

void TestStyleMenus::downloadForm()
{
    auto manager = makeManager();
    const FormRequest form = openDownloadForm(manager.get());
    QVERIFY(form.fields);
    Translator *t = texts();
    QCOMPARE(form.title, t->strDownloadStyles());
    QCOMPARE(form.fields->parent(), manager.get());
    QCOMPARE(fieldLabels(form.fields),
             (QStringList{t->strOpenAndroMaps(), t->strOpenAndroMapsStyleInfo(), "OpenAndroMaps Elevate 2",
                          "Freizeitkarte", "Tiramisu", t->strManualDownload() + ":", t->strWebsite(), t->strDownload(),
                          t->strManualDownloadInfo()}));
    const QList<GenericField::FieldType> kinds{
        GenericField::FT_Button,    GenericField::FT_InfoText, GenericField::FT_Button,
        GenericField::FT_Button,    GenericField::FT_Button,   GenericField::FT_Generic,
        GenericField::FT_TextInput, GenericField::FT_Button,   GenericField::FT_InfoText};
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(form.fields->at(i)->fieldType(), kinds.at(i));
    QCOMPARE(menutest::titles(form.bottomMenus), QStringList{t->strClose()});
    QVERIFY(form.topMenus);
    QCOMPARE(form.topMenus->count(), 0);
    QVERIFY(!form.cancelable);

    // Both the Close entry and a cancel end the form.
    QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
    emit form.fields->cancel();
    QCOMPARE(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields.isNull());
    QVERIFY(form.topMenus.isNull());

    const FormRequest second = openDownloadForm(manager.get());
    QSignalSpy closed(second.fields.data(), &GenericFieldList::editingFinished);
    second.bottomMenus->at(0)->trigger();
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.fields.isNull());
}

void TestStyleMenus::downloadFormBrowserButtons_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");

    QTest::newRow("the Elevate legend") << 0 << "https"
                                        << "openandromaps.org"
                                        << "/en/legend/elevate-mountain-hike-theme";
    QTest::newRow("the Freizeitkarte theme page") << 3 << "http"
                                                  << "freizeitkarte-osm.de"
                                                  << "/android/en/design.html";
}

void TestStyleMenus::downloadFormBrowserButtons()
{
    QFETCH(int, field);
    QFETCH(QString, scheme);
    QFETCH(QString, host);
    QFETCH(QString, path);

    auto manager = makeManager();
    const FormRequest form = openDownloadForm(manager.get());
    QVERIFY(form.fields);
    UrlCatcher urls;
    click(form.fields, field);
    QCOMPARE(urls.urls.size(), 1);
    QCOMPARE(urls.urls.at(0).scheme(), scheme);
    QVERIFY2(urls.urls.at(0).host().endsWith(host), qPrintable(urls.urls.at(0).host()));
    QCOMPARE(urls.urls.at(0).path(), path);
}

// The typed address is fetched as it is; the initial "http://" too, which fails with the
// downloader's message.
void TestStyleMenus::downloadFormManualDownload()
{
    const QString archive = m_dir->filePath("served.zip");
    QVERIFY(makeZip(archive, {{QStringLiteral("served.xml"), THEME}}));
    FakeHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/themes/served.zip", FakeHttpResponse::fromFile(archive));

    auto manager = makeManager();
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    QSignalSpy progress(manager.get(), &AbstractManager::showProgressDialog);
    QSignalSpy finished(manager.get(), &StyleManager::styleImportFinished);
    const FormRequest form = openDownloadForm(manager.get());
    auto *address = qobject_cast<TextInputField *>(form.fields->at(6));
    QVERIFY(address);
    QCOMPARE(address->text(), QStringLiteral("http://"));
    click(form.fields, 7);
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
    QCOMPARE(messages.at(0).at(0).toString(), texts()->strError());
    QVERIFY(progress.count() >= 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(server.requests().size(), 0);

    const QString typed = server.url("/themes/served.zip?edition=2").toString();
    QVERIFY(address->set_text(typed));
    click(form.fields, 7);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().at(0).path, QStringLiteral("/themes/served.zip"));
    QCOMPARE(server.requests().at(0).query, QStringLiteral("edition=2"));
    QVERIFY(findStyle(manager.get(), "served"));
    QCOMPARE(messages.count(), 1);
}

void TestStyleMenus::downloadFormArchiveButtons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("fetched");

    for (int number : {1, 2}) {
        const QByteArray button = number == 1 ? "first button" : "second button";
        QTest::newRow(button + ": no address") << number << "" << false;
        QTest::newRow(button + ": blanks only") << number << "   " << false;
        QTest::newRow(button + ": a file address") << number << "file:///etc/passwd" << false;
        QTest::newRow(button + ": no scheme") << number << "127.0.0.1/themes/served.zip" << false;
        QTest::newRow(button + ": the server's archive") << number << "SERVER" << true;
    }
}

// Each archive button fetches the address of its setting; one without an http or https
// address says so, naming the button, and fetches nothing.
void TestStyleMenus::downloadFormArchiveButtons()
{
    QFETCH(int, number);
    QFETCH(QString, setting);
    QFETCH(bool, fetched);

    const QString archive = m_dir->filePath("served.zip");
    QVERIFY(makeZip(archive, {{QStringLiteral("served.xml"), THEME}}));
    FakeHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/themes/served.zip", FakeHttpResponse::fromFile(archive));
    const QString address = setting == QLatin1String("SERVER") ? server.url("/themes/served.zip").toString() : setting;
    // The other button's setting holds an address that must not be the one fetched.
    const QString other = server.url("/themes/other.zip").toString();
    settings()->set_styleDownloadUrl1(number == 1 ? address : other);
    settings()->set_styleDownloadUrl2(number == 2 ? address : other);

    auto manager = makeManager();
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    QSignalSpy progress(manager.get(), &AbstractManager::showProgressDialog);
    QSignalSpy finished(manager.get(), &StyleManager::styleImportFinished);
    const FormRequest form = openDownloadForm(manager.get());
    const int field = number == 1 ? 2 : 4;
    const QString label = StyleManager::downloadArchiveName(number);
    QCOMPARE(form.fields->at(field)->label(), label);
    click(form.fields, field);
    if (fetched) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(server.requestCount("/themes/served.zip"), 1);
        QCOMPARE(server.requestCount("/themes/other.zip"), 0);
        QVERIFY(findStyle(manager.get(), "served"));
        QCOMPARE(messages.count(), 0);
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), texts()->strError());
        QCOMPARE(messages.at(0).at(1).toString(), texts()->strStyleDownloadAddressNotSet().arg(label));
        QVERIFY(messages.at(0).at(1).toString().contains(label));
        QTest::qWait(100);
        QCOMPARE(progress.count(), 0);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(finished.count(), 0);
    }
}

QTEST_GUILESS_MAIN(TestStyleMenus)
#include "tst_stylemenus.moc"
