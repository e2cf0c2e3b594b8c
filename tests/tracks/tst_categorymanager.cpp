// The category managers on a temporary database: the built-in categories of a first start,
// the default category and its setting, the menus and pop-up, clone, add and edit forms and
// the deletion of categories with their icon files.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/categorymanager.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/waypointcategory.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/iconfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

const QStringList WAYPOINT_NAMES = {"Default",    "Drinking water", "Camp ground",  "Supermarket", "Hotel",
                                    "Restaurant", "Information",    "Parking area", "Scenic area", "Summit",
                                    "Swimming",   "Tunnel",         "Search"};

const QStringList TRACK_NAMES = {
    "Default",       "Skiing",         "Backpacking",    "Boating",     "Canyoning",     "Driving",
    "Fishing",       "Geocaching",     "Paragliding",    "Hiking",      "Ice skating",   "Kayaking/Canoeing",
    "Motorcycling",  "Mountainbiking", "Offroading",     "Other",       "Photography",   "Relaxation",
    "Road biking",   "Climbing",       "Roller skating", "Running",     "Sailing",       "Sightseeing",
    "Skateboarding", "Snowboarding",   "Snowmobiling",   "Snowshoeing", "Trail running", "Train",
    "Trekking",      "Walking"};

QStringList names(const CategoryManager &manager)
{
    QStringList result;
    for (int i = 0; i < manager.sourceCategories()->count(); ++i)
        result << manager.sourceCategories()->at(i)->name();
    return result;
}

QStringList viewNames(const CategoryManager &manager)
{
    QStringList result;
    for (int i = 0; i < manager.categoryList()->rowCount(); ++i)
        result << manager.categoryList()->get(i)->name();
    return result;
}

QStringList titles(const MenuInfoItemList *menu)
{
    QStringList result;
    for (int i = 0; i < menu->count(); ++i)
        result << menu->at(i)->title();
    return result;
}

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNG");
}

} // namespace

class TestCategoryManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        m_settings->update_defaultWaypointCategoryId(-1);
        m_settings->update_defaultTrackCategoryId(-1);
        m_settings->update_searchCategoryId(-1);
        m_iconFolder = m_settings->appRootPath() + QStringLiteral("/icons");
        QDir(m_iconFolder).removeRecursively();
    }

    void cleanup() { m_database.reset(); }

    // A first start stores the built-in categories in their order and sets the settings;
    // a second start loads them and creates nothing.
    void firstStart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("waypoint") << int(GenericCategory::CT_Waypoint) << WAYPOINT_NAMES;
        QTest::newRow("track") << int(GenericCategory::CT_Track) << TRACK_NAMES;
    }
    void firstStart()
    {
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        QSignalSpy defaultSetting(m_settings, type == GenericCategory::CT_Waypoint
                                                  ? &GlobalSettings::defaultWaypointCategoryIdChanged
                                                  : &GlobalSettings::defaultTrackCategoryIdChanged);
        qlonglong defaultId = -1;
        {
            std::unique_ptr<CategoryManager> manager = create(GenericCategory::CategoryType(type));
            QAbstractItemModelTester tester(manager->categoryList(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(names(*manager), expected);
            QCOMPARE(
                storagetest::query(dbPath(), QStringLiteral("SELECT cat_name FROM GENERIC_CATEGORY WHERE cat_type = %1 "
                                                            "ORDER BY wp_cat_id")
                                                 .arg(type)),
                expected);
            QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), expected.size());
            QCOMPARE(manager->categoryList()->rowCount(), expected.size());
            QVERIFY(manager->defaultCategory());
            QCOMPARE(manager->defaultCategory(), manager->sourceCategories()->at(0));
            QCOMPARE(manager->defaultCategory()->name(), Translator::instance()->strDefault());
            defaultId = manager->defaultCategory()->dbRowId();
            QVERIFY(defaultId > 0);
            QCOMPARE(defaultSetting.count(), 1);
            QCOMPARE(manager->getCategoryIds().size(), expected.size());
            QCOMPARE(manager->getCategoryIds().first(), defaultId);
            if (type == GenericCategory::CT_Waypoint) {
                QCOMPARE(m_settings->defaultWaypointCategoryId(), defaultId);
                GenericCategory *search = manager->sourceCategories()->at(expected.size() - 1);
                QCOMPARE(m_settings->searchCategoryId(), search->dbRowId());
                QCOMPARE(qobject_cast<WaypointCategory *>(search)->iconFile(),
                         QStringLiteral("qrc:/images/marker_search.png"));
                QCOMPARE(qobject_cast<WaypointCategory *>(manager->defaultCategory())->iconFile(),
                         QStringLiteral("qrc:/images/marker_red.png"));
                QCOMPARE(qobject_cast<WaypointCategory *>(manager->sourceCategories()->at(9))->iconFile(),
                         QStringLiteral("qrc:/images/marker_cat_summit.png"));
            } else {
                QCOMPARE(m_settings->defaultTrackCategoryId(), defaultId);
                QCOMPARE(m_settings->searchCategoryId(), qlonglong(-1));
            }
        }
        std::unique_ptr<CategoryManager> again = create(GenericCategory::CategoryType(type));
        QCOMPARE(names(*again), expected);
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), expected.size());
        QCOMPARE(again->defaultCategory()->dbRowId(), defaultId);
        QCOMPARE(again->categoryType(), GenericCategory::CategoryType(type));
    }

    // Built-in categories are named in the language of the first start and keep those names.
    void builtInNamesInTheCurrentLanguage()
    {
        const auto english = qScopeGuard([this]() { m_settings->selectLanguage(QStringLiteral("en")); });
        m_settings->selectLanguage(QStringLiteral("de"));
        create(GenericCategory::CT_Track);
        m_settings->selectLanguage(QStringLiteral("en"));
        QCOMPARE(Translator::instance()->strDefault(), QStringLiteral("Default"));
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        QCOMPARE(manager->sourceCategories()->at(0)->name(), QStringLiteral("Standard"));
        QCOMPARE(manager->sourceCategories()->at(9)->name(), QStringLiteral("Wandern"));
    }

    // The stored default is honoured; a stale one falls back to the first category, whose id
    // replaces the setting.
    void defaultFromSetting()
    {
        create(GenericCategory::CT_Track);
        const qlonglong hikingId = idOf("Hiking");
        m_settings->update_defaultTrackCategoryId(hikingId);
        QCOMPARE(create(GenericCategory::CT_Track)->defaultCategory()->name(), QStringLiteral("Hiking"));

        m_settings->update_defaultTrackCategoryId(9999);
        QSignalSpy changed(m_settings, &GlobalSettings::defaultTrackCategoryIdChanged);
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        QCOMPARE(manager->defaultCategory(), manager->sourceCategories()->at(0));
        QCOMPARE(m_settings->defaultTrackCategoryId(), manager->sourceCategories()->at(0)->dbRowId());
        QCOMPARE(changed.count(), 1);
    }

    // A failed read creates the built-in categories in memory only and keeps the settings,
    // so the stored rows are neither doubled nor lose their default.
    void failedReadStoresNothing()
    {
        create(GenericCategory::CT_Waypoint);
        const qlonglong defaultId = m_settings->defaultWaypointCategoryId();
        m_settings->update_searchCategoryId(-1);
        storagetest::execute(dbPath(), "ALTER TABLE GENERIC_CATEGORY RENAME COLUMN cat_fields TO cat_other");
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        QCOMPARE(names(*manager), WAYPOINT_NAMES);
        QVERIFY(manager->defaultCategory());
        QCOMPARE(manager->defaultCategory()->dbRowId(), qlonglong(-1));
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), WAYPOINT_NAMES.size());
        QCOMPARE(m_settings->defaultWaypointCategoryId(), defaultId);
        QCOMPARE(m_settings->searchCategoryId(), qlonglong(-1));
    }

    void getCategoryForId()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        const qlonglong hikingId = idOf("Hiking");
        QCOMPARE(manager->getCategoryForId(hikingId, false)->name(), QStringLiteral("Hiking"));
        QCOMPARE(manager->getCategoryForId(9999, true), manager->defaultCategory());
        QCOMPARE(manager->getCategoryForId(9999, false), nullptr);
    }

    // Without a storage facade the built-in categories exist in memory only.
    void withoutDatabase()
    {
        TrackCategoryManager manager(nullptr);
        QCOMPARE(names(manager), TRACK_NAMES);
        QVERIFY(manager.defaultCategory());
        QVERIFY(!manager.deleteCategory(manager.sourceCategories()->at(3)));
        QCOMPARE(manager.sourceCategories()->count(), TRACK_NAMES.size());
    }

    void menus()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        Translator *t = Translator::instance();
        QCOMPARE(titles(manager->topMenus()), QStringList({t->strSearch(), t->strSort(), t->strMore()}));
        for (int i = 0; i < manager->topMenus()->count(); ++i) {
            QCOMPARE(manager->topMenus()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
            QVERIFY(manager->topMenus()->at(i)->visible());
        }
        MenuInfoItemList *sort = manager->topMenus()->at(1)->subMenus();
        QCOMPARE(titles(sort), QStringList({t->strSortByName() + " " + t->strAscending(),
                                            t->strSortByName() + " " + t->strDescending()}));

        QSignalSpy toggled(manager.get(), &AbstractManager::toggleSearchField);
        manager->topMenus()->at(0)->trigger();
        QCOMPARE(toggled.count(), 1);

        QAbstractItemModelTester tester(manager->categoryList(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy ascendingChanged(manager->categoryList(), &SortedGenericCategoryList::sortAscendingChanged);
        sort->at(1)->trigger();
        QCOMPARE(viewNames(*manager).first(), QStringLiteral("Walking"));
        QCOMPARE(manager->categoryList()->sortAscending(), false);
        sort->at(0)->trigger();
        QCOMPARE(viewNames(*manager).first(), QStringLiteral("Backpacking"));
        QCOMPARE(ascendingChanged.count(), 0);

        manager->categoryList()->set_searchPattern(QStringLiteral("ski"));
        QCOMPARE(viewNames(*manager), QStringList({"Skiing"}));

        QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
        manager->topMenus()->at(2)->trigger();
        QCOMPARE(forms.count(), 1);
        QCOMPARE(forms.first().at(0).toString(), t->strAddCategory());
        QCOMPARE(forms.first().at(4).toBool(), true);
    }

    // The default category offers only Edit and Clone; the others also Set as default and
    // Delete. Each pop-up replaces the entries of the one before.
    void popupMenu()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        Translator *t = Translator::instance();
        manager->createPopupMenuForListEntry(manager->defaultCategory());
        QCOMPARE(titles(manager->popupMenuEntries()), QStringList({t->strEdit(), t->strClone()}));
        GenericCategory *hotel = byName(*manager, "Hotel");
        manager->createPopupMenuForListEntry(hotel);
        QCOMPARE(titles(manager->popupMenuEntries()),
                 QStringList({t->strSetAsDefault(), t->strDelete(), t->strEdit(), t->strClone()}));

        QSignalSpy defaultChanged(manager.get(), &CategoryManager::defaultCategoryChanged);
        manager->popupMenuEntries()->at(0)->trigger();
        QCOMPARE(manager->defaultCategory(), hotel);
        QCOMPARE(defaultChanged.count(), 1);
        QCOMPARE(m_settings->defaultWaypointCategoryId(), hotel->dbRowId());
        manager->popupMenuClosed();
        QCOMPARE(manager->popupMenuEntries()->count(), 0);
    }

    // A clone is named with " (2)" whatever names exist, stored and listed.
    void cloneNames()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        GenericCategory *hotel = byName(*manager, "Hotel");
        GenericCategory *first = manager->cloneCategory(hotel);
        QCOMPARE(first->name(), QStringLiteral("Hotel (2)"));
        QCOMPARE(manager->cloneCategory(first)->name(), QStringLiteral("Hotel (2) (2)"));
        manager->createPopupMenuForListEntry(hotel);
        manager->popupMenuEntries()->at(3)->trigger();
        QCOMPARE(names(*manager).count(QStringLiteral("Hotel (2)")), 2);
        QCOMPARE(storagetest::query(dbPath(), "SELECT count(*) FROM GENERIC_CATEGORY WHERE cat_name = 'Hotel (2)'"),
                 QStringList("2"));
        QVERIFY(first->dbRowId() > 0);
        QCOMPARE(qobject_cast<WaypointCategory *>(first)->iconFile(),
                 QStringLiteral("qrc:/images/marker_cat_hotel.png"));
        QCOMPARE(first->parent(), manager->sourceCategories());
    }

    // The add form: Cancel stores and lists nothing, Close stores and lists one category.
    void addForm_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("added");
        QTest::newRow("close") << 0 << 1;
        QTest::newRow("cancel") << 1 << 0;
    }
    void addForm()
    {
        QFETCH(int, entry);
        QFETCH(int, added);
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        const int before = manager->sourceCategories()->count();
        QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
        manager->addCategory();
        QCOMPARE(forms.count(), 1);
        QPointer<GenericFieldList> fields = forms.first().at(1).value<GenericFieldList *>();
        auto *bottom = forms.first().at(2).value<MenuInfoItemList *>();
        QVERIFY(fields);
        QCOMPARE(bottom->count(), 2);
        QCOMPARE(fields->count(), 2);
        QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
        auto *name = qobject_cast<TextInputField *>(fields->at(0));
        QVERIFY(name);
        QCOMPARE(name->text(), Translator::instance()->strDefault());
        emit name->textChanged(QStringLiteral("Bakery"));
        auto *icon = qobject_cast<IconField *>(fields->at(1));
        QVERIFY(icon && icon->changeable());
        icon->update_icon(QStringLiteral("qrc:/images/marker_blue.png"));

        bottom->at(entry)->trigger();
        QCOMPARE(finished.count(), 1);
        TRY_VERIFY(fields.isNull());
        QCOMPARE(manager->sourceCategories()->count(), before + added);
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), before + added);
        QCOMPARE(names(*manager).contains(QStringLiteral("Bakery")), added == 1);
        if (added) {
            auto *bakery = qobject_cast<WaypointCategory *>(byName(*manager, "Bakery"));
            QCOMPARE(bakery->iconFile(), QStringLiteral("qrc:/images/marker_blue.png"));
            QCOMPARE(bakery->parent(), manager->sourceCategories());
            QVERIFY(viewNames(*manager).contains(QStringLiteral("Bakery")));
        }
    }

    // Editing renames at once; closing the form stores the new name.
    void editForm()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        GenericCategory *hiking = byName(*manager, "Hiking");
        QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
        manager->createPopupMenuForListEntry(hiking);
        manager->popupMenuEntries()->at(2)->trigger();
        QCOMPARE(forms.count(), 1);
        QCOMPARE(forms.first().at(0).toString(), Translator::instance()->strEditCategory());
        QCOMPARE(forms.first().at(4).toBool(), false);
        auto *fields = forms.first().at(1).value<GenericFieldList *>();
        auto *bottom = forms.first().at(2).value<MenuInfoItemList *>();
        QCOMPARE(fields->count(), 1);
        QCOMPARE(bottom->count(), 1);
        emit qobject_cast<TextInputField *>(fields->at(0))->textChanged(QStringLiteral("Hill walking"));
        QCOMPARE(hiking->name(), QStringLiteral("Hill walking"));
        QVERIFY(viewNames(*manager).contains(QStringLiteral("Hill walking")));
        QCOMPARE(
            storagetest::query(
                dbPath(),
                QStringLiteral("SELECT cat_name FROM GENERIC_CATEGORY WHERE wp_cat_id = %1").arg(hiking->dbRowId())),
            QStringList("Hiking"));
        bottom->at(0)->trigger();
        QCOMPARE(
            storagetest::query(
                dbPath(),
                QStringLiteral("SELECT cat_name FROM GENERIC_CATEGORY WHERE wp_cat_id = %1").arg(hiking->dbRowId())),
            QStringList("Hill walking"));
        QCOMPARE(manager->sourceCategories()->count(), TRACK_NAMES.size());
    }

    // Delete asks first; only OK deletes the row and the category.
    void deleteAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(QuestionObject::R_Ok);
        QTest::newRow("cancel") << int(QuestionObject::R_Cancel);
    }
    void deleteAsks()
    {
        QFETCH(int, answer);
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Track);
        GenericCategory *hiking = byName(*manager, "Hiking");
        QSignalSpy questions(manager.get(), &AbstractManager::showQuestionDialog);
        manager->createPopupMenuForListEntry(hiking);
        manager->popupMenuEntries()->at(1)->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.first().first().value<QuestionObject *>();
        QCOMPARE(question->message(), Translator::instance()->strDeleteCategoryQuestion());
        emit question->finished(QuestionObject::Result(answer));
        const bool deleted = answer == QuestionObject::R_Ok;
        QCOMPARE(names(*manager).contains(QStringLiteral("Hiking")), !deleted);
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), TRACK_NAMES.size() - (deleted ? 1 : 0));
        TRY_VERIFY(question.isNull());

        // The default category cannot be deleted, neither by the question nor directly.
        manager->deleteCategoryUI(manager->defaultCategory());
        QCOMPARE(questions.count(), 1);
        QVERIFY(!manager->deleteCategory(manager->defaultCategory()));
    }

    // An icon file in the data folder goes with the last category that uses it.
    void sharedIconFile()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        const QString icon = m_iconFolder + QStringLiteral("/bakery.png");
        writeFile(icon);
        auto *first = qobject_cast<WaypointCategory *>(byName(*manager, "Hotel"));
        auto *second = qobject_cast<WaypointCategory *>(byName(*manager, "Summit"));
        first->update_iconFile(icon);
        second->update_iconFile(icon);
        QVERIFY(manager->deleteCategory(first));
        QVERIFY(QFile::exists(icon));
        QVERIFY(manager->deleteCategory(second));
        QVERIFY(!QFile::exists(icon));
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), WAYPOINT_NAMES.size() - 2);
    }

    // Icons that are not files inside the data folder are never removed; the category goes.
    void foreignIconFilesStay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("resource") << "qrc";
        QTest::newRow("outside the data folder") << "outside";
        QTest::newRow("through ..") << "dotdot";
        QTest::newRow("link to outside") << "link";
        QTest::newRow("relative") << "relative";
        QTest::newRow("the data folder itself") << "root";
    }
    void foreignIconFilesStay()
    {
        QFETCH(QString, kind);
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        const QString root = m_settings->appRootPath();
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.filePath(QStringLiteral("foreign.png"));
        writeFile(outside);
        const QString beside = QDir::cleanPath(root + QStringLiteral("/../beside.png"));
        writeFile(beside);
        QString icon;
        QString watched = outside;
        if (kind == "qrc") {
            icon = QStringLiteral("qrc:/images/marker_cat_hotel.png");
        } else if (kind == "outside") {
            icon = outside;
        } else if (kind == "dotdot") {
            icon = m_iconFolder + QStringLiteral("/../../beside.png");
            watched = beside;
        } else if (kind == "link") {
            QDir().mkpath(m_iconFolder);
            icon = m_iconFolder + QStringLiteral("/link.png");
            QVERIFY(QFile::link(outside, icon));
        } else if (kind == "relative") {
            // Relative to the working folder, which the test makes the data folder.
            QDir().mkpath(root);
            writeFile(root + QStringLiteral("/relative.png"));
            watched = root + QStringLiteral("/relative.png");
            icon = QStringLiteral("relative.png");
        } else {
            icon = root;
            watched = root;
        }
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QDir(root).exists() ? root : previous);
        auto *hotel = qobject_cast<WaypointCategory *>(byName(*manager, "Hotel"));
        hotel->update_iconFile(icon);
        const bool deleted = manager->deleteCategory(hotel);
        QDir::setCurrent(previous);
        QVERIFY(deleted);
        QVERIFY(!names(*manager).contains(QStringLiteral("Hotel")));
        QVERIFY(QFileInfo::exists(watched));
        if (kind == "link")
            QVERIFY(QFileInfo(icon).isSymLink());
        QFile::remove(beside);
    }

    // A row that cannot be deleted keeps the category listed and its icon file in place.
    void failedRowDeleteKeepsEverything()
    {
        std::unique_ptr<CategoryManager> manager = create(GenericCategory::CT_Waypoint);
        const QString icon = m_iconFolder + QStringLiteral("/kept.png");
        writeFile(icon);
        auto *hotel = qobject_cast<WaypointCategory *>(byName(*manager, "Hotel"));
        hotel->update_iconFile(icon);
        storagetest::execute(dbPath(), "CREATE TRIGGER keep_categories BEFORE DELETE ON GENERIC_CATEGORY "
                                       "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
        QSignalSpy removed(manager->sourceCategories(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(!manager->deleteCategory(hotel));
        QCOMPARE(removed.count(), 0);
        QVERIFY(names(*manager).contains(QStringLiteral("Hotel")));
        QVERIFY(QFile::exists(icon));
        QCOMPARE(storagetest::count(dbPath(), "GENERIC_CATEGORY"), WAYPOINT_NAMES.size());
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    std::unique_ptr<CategoryManager> create(GenericCategory::CategoryType type)
    {
        if (type == GenericCategory::CT_Waypoint)
            return std::make_unique<WaypointCategoryManager>(m_database.get());
        return std::make_unique<TrackCategoryManager>(m_database.get());
    }

    qlonglong idOf(const char *name) const
    {
        return storagetest::query(dbPath(),
                                  QStringLiteral("SELECT wp_cat_id FROM GENERIC_CATEGORY WHERE cat_name = '%1'")
                                      .arg(QLatin1String(name)))
            .value(0, QStringLiteral("-1"))
            .toLongLong();
    }

    static GenericCategory *byName(const CategoryManager &manager, const char *name)
    {
        for (int i = 0; i < manager.sourceCategories()->count(); ++i) {
            if (manager.sourceCategories()->at(i)->name() == QLatin1String(name))
                return manager.sourceCategories()->at(i);
        }
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    GlobalSettings *m_settings = nullptr;
    QString m_iconFolder;
};

QTEST_GUILESS_MAIN(TestCategoryManager)

#include "tst_categorymanager.moc"
