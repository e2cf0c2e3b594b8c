// The base of the waypoint list managers through a small recording subclass: registration,
// reference position, menus, the row pop-up, the editor with its menus, the delete question,
// the icon picker and the media dialog; then the editor's form: its thirteen fields in both
// unit systems, the website and category fields, "Fix height" and cancelling a new waypoint.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/mediamanagerobject.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/fakeelevationdataprovider.h"
#include "support/testwait.h"
#include "tracks/genericcategory.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/datetimefield.h"
#include "ui/doubleinputfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/iconpickerobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractcomplexwaypointmanager.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

namespace {

const char *const ICON = "qrc:/images/marker_red.png";
const char *const OTHER_ICON = "qrc:/images/marker_blue.png";

/// Stands in for the application manager: registers managers and offers the waypoint
/// category manager by the property the editor reads.
class FakeAppManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(WaypointCategoryManager *waypointCategoryManager READ waypointCategoryManager CONSTANT)

public:
    explicit FakeAppManager(WaypointCategoryManager *categories)
        : m_categories(categories)
    {
    }
    WaypointCategoryManager *waypointCategoryManager() const { return m_categories; }

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

private:
    WaypointCategoryManager *m_categories;
};

/// Records what the base asks of a concrete manager; saving gives a new waypoint a row id.
class RecordingManager : public AbstractComplexWaypointManager
{
    Q_OBJECT

public:
    /// Registered with the fake application manager of the test unless told otherwise.
    explicit RecordingManager(AbstractManager *appManager = defaultAppManager)
    {
        set_appManager(appManager);
        updateMenus();
    }

    static AbstractManager *defaultAppManager;

    void addNewWaypoint(const QGeoCoordinate &position) override { showWaypointEditor(new TrackWaypoint(position)); }
    QString getWaypointEditorTitle(bool isNew) override
    {
        return isNew ? QStringLiteral("new") : QStringLiteral("old");
    }
    void unloadWaypoints() override { ++unloads; }
    void deleteWaypoint(TrackWaypoint *wp) override { deleted << wp; }
    void cloneWaypoint(TrackWaypoint *wp) override { cloned << wp; }
    void saveWaypoint(TrackWaypoint *wp) override
    {
        saved << wp;
        if (wp->dbRowId() <= 0)
            wp->update_dbRowId(++m_nextId);
    }

    int unloads = 0;
    int distanceUpdates = 0;
    QList<TrackWaypoint *> deleted;
    QList<TrackWaypoint *> cloned;
    QList<TrackWaypoint *> saved;

protected slots:
    void updateDistancesToReferencePosition() override { ++distanceUpdates; }

private:
    qlonglong m_nextId = 100;
};

AbstractManager *RecordingManager::defaultAppManager = nullptr;

QStringList titles(const MenuInfoItemList *list)
{
    QStringList result;
    for (int i = 0; list && i < list->count(); ++i)
        result << list->at(i)->title();
    return result;
}

MenuInfoItem *entryTitled(const MenuInfoItemList *list, const QString &title)
{
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->at(i)->title() == title)
            return list->at(i);
    }
    return nullptr;
}

/// The arguments of the last showFieldEdit request.
struct EditorRequest {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottom;
    MenuInfoItemList *top = nullptr;
    bool cancelable = false;
};

EditorRequest lastEditor(const QSignalSpy &spy)
{
    EditorRequest request;
    if (spy.isEmpty())
        return request;
    const QList<QVariant> args = spy.last();
    request.title = args.at(0).toString();
    request.fields = args.at(1).value<GenericFieldList *>();
    request.bottom = args.at(2).value<MenuInfoItemList *>();
    request.top = args.at(3).value<MenuInfoItemList *>();
    request.cancelable = args.at(4).toBool();
    return request;
}

template<typename T>
T *field(GenericFieldList *fields, int row)
{
    return fields ? qobject_cast<T *>(fields->at(row)) : nullptr;
}

QString writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("data");
    return path;
}

} // namespace

class TestComplexWaypointManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<IconPickerObject *>();
        qRegisterMetaType<MediaManagerObject *>();
        qRegisterMetaType<MediaEntryList *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_dir.isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir.filePath(QStringLiteral("main.sqlite")));
        QVERIFY(m_database->isOpen());
        m_categories = std::make_unique<WaypointCategoryManager>(m_database.get());
        m_app = std::make_unique<FakeAppManager>(m_categories.get());
        RecordingManager::defaultAppManager = m_app.get();
    }

    void init()
    {
        m_settings->set_distanceMetric(UnitHandler::Metric);
        m_settings->set_desktopWindowMode(true);
    }

    void cleanupTestCase() { AbstractElevationDataProvider::setFactory({}); }

    // Setting the application manager registers the manager there once: its requests then
    // reach the application manager; null registers nothing.
    void appManagerRegistersOnce()
    {
        RecordingManager manager(nullptr);
        QSignalSpy relayed(m_app.get(), &AbstractManager::showToast);
        QSignalSpy changed(&manager, &AbstractComplexWaypointManager::appManagerChanged);
        QVERIFY(!manager.set_appManager(nullptr));
        QVERIFY(manager.set_appManager(m_app.get()));
        QVERIFY(!manager.set_appManager(m_app.get()));
        QCOMPARE(changed.count(), 1);
        emit manager.showToast(QStringLiteral("x"), false, 1);
        QCOMPARE(relayed.count(), 1);
    }

    // Only a different reference position makes the concrete manager recompute.
    void referencePosition()
    {
        RecordingManager manager;
        QVERIFY(!manager.referencePosition().isValid());
        QVERIFY(manager.set_referencePosition(QGeoCoordinate(47, 11)));
        QVERIFY(!manager.set_referencePosition(QGeoCoordinate(47, 11)));
        QCOMPARE(manager.distanceUpdates, 1);
        QVERIFY(manager.set_referencePosition(QGeoCoordinate(47, 12)));
        QCOMPARE(manager.distanceUpdates, 2);
    }

    // The page's menus: Close below; Search and Sort with its ten entries above. Close
    // unloads before it asks to close; a sort entry sorts the view.
    void menus()
    {
        RecordingManager manager;
        Translator *t = Translator::instance();
        QCOMPARE(titles(manager.bottomMenus()), QStringList{t->strClose()});
        QCOMPARE(titles(manager.topMenus()), (QStringList{t->strSearch(), t->strSort()}));
        QCOMPARE(manager.topMenus()->at(0)->icon(), FontAwesomeSymbols::instance()->fa_search());
        const MenuInfoItemList *sort = manager.topMenus()->at(1)->subMenus();
        QCOMPARE(sort->count(), 10);
        QCOMPARE(sort->at(0)->title(), t->strSortByName() + " " + t->strAscending());
        QCOMPARE(sort->at(7)->title(), t->strSortByDistanceFromMapCenter() + " " + t->strDescending());
        QCOMPARE(sort->at(1)->icon(), FontAwesomeSymbols::instance()->fa_sort_alpha_desc());

        sort->at(9)->trigger();
        QCOMPARE(manager.sortedWaypoints()->sortType(), SortedAbstractWaypointList::ST_Altitude);
        QVERIFY(!manager.sortedWaypoints()->sortAscending());
        sort->at(4)->trigger();
        QCOMPARE(manager.sortedWaypoints()->sortType(), SortedAbstractWaypointList::ST_DistanceFromStart);
        QVERIFY(manager.sortedWaypoints()->sortAscending());

        QSignalSpy search(&manager, &AbstractManager::toggleSearchField);
        manager.topMenus()->at(0)->trigger();
        QCOMPARE(search.count(), 1);

        QSignalSpy close(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.set_windowId(3);
        manager.bottomMenus()->at(0)->trigger();
        QCOMPARE(manager.unloads, 1);
        QCOMPARE(close.count(), 1);
        QCOMPARE(close.first().first().toInt(), 3);
    }

    // Every pop-up holds exactly its two entries; "Center map here" closes the sub-views
    // only in one-window mode.
    void popupMenu_data()
    {
        QTest::addColumn<bool>("desktopWindowMode");
        QTest::newRow("desktop windows") << true;
        QTest::newRow("one window") << false;
    }
    void popupMenu()
    {
        QFETCH(bool, desktopWindowMode);
        m_settings->set_desktopWindowMode(desktopWindowMode);
        RecordingManager manager;
        TrackWaypoint wp(QGeoCoordinate(47.5, 11.5));
        manager.popupMenuEntries()->createItem(QStringLiteral("stale"), QString(), true, MenuInfoItem::MT_Icon);
        manager.createWaypointPopupMenu(&wp);
        manager.createWaypointPopupMenu(&wp);
        Translator *t = Translator::instance();
        QCOMPARE(titles(manager.popupMenuEntries()), (QStringList{t->strCenterMapHere(), t->strEdit()}));

        QSignalSpy moved(&manager, &AbstractManager::moveMapCenter);
        QSignalSpy closeAll(&manager, &AbstractManager::requestAllSubViewsClose);
        manager.popupMenuEntries()->at(0)->trigger();
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().value<QGeoCoordinate>(), wp.position());
        QCOMPARE(closeAll.count(), desktopWindowMode ? 0 : 1);

        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        manager.popupMenuEntries()->at(1)->trigger();
        QCOMPARE(editor.count(), 1);
        emit lastEditor(editor).fields->save();
    }

    // The editor of a new, a stored and a row-id-0 waypoint.
    void editor_data()
    {
        QTest::addColumn<qlonglong>("rowId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("bottom");
        QTest::addColumn<bool>("cancelable");
        Translator *t = Translator::instance();
        QTest::newRow("new") << qlonglong(-1) << "new" << QStringList{t->strClose(), t->strCancel()} << true;
        QTest::newRow("stored") << qlonglong(5) << "old" << QStringList{t->strClose(), t->strDelete()} << false;
        QTest::newRow("row id 0") << qlonglong(0) << "new" << QStringList{t->strClose()} << false;
    }
    void editor()
    {
        QFETCH(qlonglong, rowId);
        QFETCH(QString, title);
        QFETCH(QStringList, bottom);
        QFETCH(bool, cancelable);
        RecordingManager manager;
        TrackWaypoint wp;
        wp.update_dbRowId(rowId);
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        manager.showWaypointEditor(&wp);
        QCOMPARE(editor.count(), 1);
        EditorRequest request = lastEditor(editor);
        QCOMPARE(request.title, title);
        QCOMPARE(titles(request.bottom), bottom);
        QCOMPARE(request.cancelable, cancelable);
        Translator *t = Translator::instance();
        QCOMPARE(titles(request.top), (QStringList{t->strMediaManager(), t->strIcon()}));
        QVERIFY(!request.top->parent());
        delete request.top;

        QSignalSpy finished(&manager, &AbstractComplexWaypointManager::editingFinished);
        QSignalSpy formFinished(request.fields.data(), &GenericFieldList::editingFinished);
        request.bottom->at(0)->trigger();
        QCOMPARE(formFinished.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(manager.saved, QList<TrackWaypoint *>{&wp});
        TRY_VERIFY(!request.fields);
        QVERIFY(!request.bottom);
    }

    // "Delete" asks first: OK deletes and ends the form through its cancel, which keeps the
    // stored waypoint; Cancel leaves the form open and the waypoint alone.
    void deleteFromEditor_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(QuestionObject::R_Ok);
        QTest::newRow("cancel") << int(QuestionObject::R_Cancel);
    }
    void deleteFromEditor()
    {
        QFETCH(int, answer);
        const bool ok = answer == QuestionObject::R_Ok;
        RecordingManager manager;
        QPointer<TrackWaypoint> wp = new TrackWaypoint(QGeoCoordinate(1, 2), &manager);
        wp->update_dbRowId(7);
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        manager.showWaypointEditor(wp);
        EditorRequest request = lastEditor(editor);
        delete request.top;
        QSignalSpy cancelled(request.fields.data(), &GenericFieldList::cancel);
        entryTitled(request.bottom, Translator::instance()->strDelete())->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.first().first().value<QuestionObject *>();
        QCOMPARE(question->title(), Translator::instance()->strDelete());
        QCOMPARE(question->message(), Translator::instance()->strWarningDeleteWaypoint());
        emit question->finished(QuestionObject::Result(answer));
        QCOMPARE(manager.deleted.count(), ok ? 1 : 0);
        QCOMPARE(cancelled.count(), ok ? 1 : 0);
        TRY_VERIFY(!question);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(request.fields.isNull(), ok);
        QCOMPARE(request.bottom.isNull(), ok);
        QVERIFY(wp);
        QVERIFY(manager.saved.isEmpty());
        if (!ok)
            emit request.fields->save();
    }

    // askDeleteWaypoint deletes on OK only.
    void askDeleteWaypoint()
    {
        RecordingManager manager;
        TrackWaypoint wp;
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        manager.askDeleteWaypoint(&wp);
        manager.askDeleteWaypoint(&wp);
        QCOMPARE(questions.count(), 2);
        emit questions.at(0).first().value<QuestionObject *>()->finished(QuestionObject::R_Cancel);
        QVERIFY(manager.deleted.isEmpty());
        emit questions.at(1).first().value<QuestionObject *>()->finished(QuestionObject::R_Ok);
        QCOMPARE(manager.deleted, QList<TrackWaypoint *>{&wp});
    }

    // The icon picker stores the waypoint once, changed or not.
    void iconPicker_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("unchanged") << ICON;
        QTest::newRow("changed") << OTHER_ICON;
    }
    void iconPicker()
    {
        QFETCH(QString, chosen);
        RecordingManager manager;
        TrackWaypoint wp;
        wp.update_dbRowId(3);
        wp.update_icon(ICON);
        QSignalSpy icons(&wp, &AbstractWaypoint::iconChanged);
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        QSignalSpy pickers(&manager, &AbstractManager::showIconPicker);
        manager.showWaypointEditor(&wp);
        EditorRequest request = lastEditor(editor);
        request.top->at(1)->trigger();
        QCOMPARE(pickers.count(), 1);
        QPointer<IconPickerObject> picker = pickers.first().first().value<IconPickerObject *>();
        QCOMPARE(picker->selectedIcon(), QString(ICON));
        emit picker->finished(chosen);
        QCOMPARE(wp.icon(), chosen);
        QCOMPARE(icons.count(), chosen == ICON ? 0 : 1);
        QCOMPARE(manager.saved, QList<TrackWaypoint *>{&wp});
        TRY_VERIFY(!picker);
        delete request.top;
        emit request.fields->save();
    }

    // An icon chosen for a new waypoint stores it at once; Close then updates it, and
    // Cancel keeps the now stored waypoint.
    void iconForNewWaypoint_data()
    {
        QTest::addColumn<bool>("closeForm");
        QTest::newRow("close") << true;
        QTest::newRow("cancel") << false;
    }
    void iconForNewWaypoint()
    {
        QFETCH(bool, closeForm);
        RecordingManager manager;
        QPointer<TrackWaypoint> wp = new TrackWaypoint(QGeoCoordinate(1, 1), &manager);
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        QSignalSpy pickers(&manager, &AbstractManager::showIconPicker);
        manager.showWaypointEditor(wp);
        EditorRequest request = lastEditor(editor);
        QVERIFY(request.cancelable);
        request.top->at(1)->trigger();
        emit pickers.first().first().value<IconPickerObject *>()->finished(ICON);
        QCOMPARE(manager.saved.count(), 1);
        QVERIFY(wp->dbRowId() > 0);
        entryTitled(request.bottom,
                    closeForm ? Translator::instance()->strClose() : Translator::instance()->strCancel())
            ->trigger();
        QCOMPARE(manager.saved.count(), closeForm ? 2 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(wp);
        delete request.top;
    }

    // The media dialog works on the waypoint's own list; its choice becomes the icon and the
    // waypoint is stored when the dialog closes.
    void mediaManager()
    {
        RecordingManager manager;
        TrackWaypoint wp;
        wp.update_dbRowId(4);
        wp.update_icon(ICON);
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        QSignalSpy media(&manager, &AbstractManager::showMediaManager);
        manager.showWaypointEditor(&wp);
        EditorRequest request = lastEditor(editor);
        request.top->at(0)->trigger();
        QCOMPARE(media.count(), 1);
        QPointer<MediaManagerObject> object = media.first().at(0).value<MediaManagerObject *>();
        QCOMPARE(media.first().at(1).value<MediaEntryList *>(), wp.media());
        QCOMPARE(object->selectedMediaFile(), QString(ICON));
        QVERIFY(object->autoModifySourceList());
        object->set_selectedMediaFile(OTHER_ICON);
        emit object->finished();
        QCOMPARE(wp.icon(), QString(OTHER_ICON));
        QCOMPARE(manager.saved, QList<TrackWaypoint *>{&wp});
        TRY_VERIFY(!object);
        delete request.top;
        emit request.fields->save();
    }

    // The thirteen fields in order with kind, label, section, value and limits, in metric
    // and imperial units.
    void formFields_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("unit");
        QTest::newRow("metric") << int(UnitHandler::Metric) << 1.0 << "m";
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << 0.3048 << "ft";
    }
    void formFields()
    {
        QFETCH(int, metric);
        QFETCH(double, factor);
        QFETCH(QString, unit);
        m_settings->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        RecordingManager manager;
        TrackWaypoint wp(QGeoCoordinate(47.0, 11.0, 304.8));
        wp.update_name(QStringLiteral("Summit"));
        wp.update_description(QStringLiteral("Cross"));
        wp.update_distance(609.6f);
        wp.update_visible(false);
        wp.update_time(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
        wp.update_distanceToLocation(1500.7);
        GenericFieldList *fields = manager.fillWaypointEditFields(&wp);
        QCOMPARE(fields->parent(), &manager);
        QCOMPARE(fields->count(), 13);
        Translator *t = Translator::instance();
        const QString advanced = t->strAdvanced();
        const QList<QPair<GenericField::FieldType, QString>> expected = {
            {GenericField::FT_Generic,
             t->strDistanceToMapCenter() + ": " + UnitHandler::instance()->getStringForDistance(1500)},
            {GenericField::FT_Checkbox, t->strVisible()},
            {GenericField::FT_Checkbox, t->strMoveable()},
            {GenericField::FT_TextInput, t->strName()},
            {GenericField::FT_ComboBoxButton, t->strCategory()},
            {GenericField::FT_TextArea, t->strComment()},
            {GenericField::FT_TextInput, t->strWebsite()},
            {GenericField::FT_Button, t->strOpenWebsite()},
            {GenericField::FT_GeoCoordinate, t->strPosition()},
            {GenericField::FT_DoubleInput, t->strAltitude()},
            {GenericField::FT_Button, t->strFixHeight()},
            {GenericField::FT_DateTime, t->strDate()},
            {GenericField::FT_DoubleInput, t->strDistance()},
        };
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(fields->at(i)->fieldType(), expected.at(i).first);
            QCOMPARE(fields->at(i)->label(), expected.at(i).second);
            QCOMPARE(fields->at(i)->section(), i >= 8 ? advanced : QString());
            QVERIFY(fields->at(i)->enabled());
            QCOMPARE(fields->at(i)->parent(), fields);
        }
        QVERIFY(!field<CheckboxField>(fields, 1)->checked());
        QVERIFY(field<CheckboxField>(fields, 2)->checked());
        QCOMPARE(field<TextInputField>(fields, 3)->text(), QStringLiteral("Summit"));
        QCOMPARE(field<ComboboxButtonField>(fields, 4)->buttonText(), QStringLiteral("+"));
        QCOMPARE(field<ComboboxButtonField>(fields, 4)->textRole(), QStringLiteral("name"));
        QCOMPARE(field<TextInputField>(fields, 5)->text(), QStringLiteral("Cross"));
        QVERIFY(!field<ButtonField>(fields, 7)->visible());
        QCOMPARE(field<CoordinateInputField>(fields, 8)->coordinate(), wp.position());
        DoubleInputField *altitude = field<DoubleInputField>(fields, 9);
        QCOMPARE(altitude->value(), 304.8 / factor);
        QCOMPARE(altitude->appendix(), unit);
        QCOMPARE(altitude->minimum(), -10000.0);
        QCOMPARE(altitude->maximum(), 100000.0);
        QCOMPARE(altitude->decimals(), 3);
        QCOMPARE(field<ButtonField>(fields, 10)->buttonWidth(), 0);
        QCOMPARE(field<DateTimeField>(fields, 11)->dateTime(), wp.time());
        DoubleInputField *distance = field<DoubleInputField>(fields, 12);
        QCOMPARE(float(distance->value()), float(609.6f / factor));
        QCOMPARE(distance->appendix(), unit);
        QCOMPARE(distance->minimum(), 0.0);
        QCOMPARE(distance->maximum(), 1000000.0);

        // Edits reach the waypoint at once, in metres.
        wp.update_distanceToLocation(10.0);
        QCOMPARE(fields->at(0)->label(), expected.at(0).second);
        field<CheckboxField>(fields, 1)->set_checked(true);
        QVERIFY(wp.visible());
        field<TextInputField>(fields, 3)->set_text(QStringLiteral("Peak"));
        QCOMPARE(wp.name(), QStringLiteral("Peak"));
        field<TextInputField>(fields, 5)->set_text(QStringLiteral("Note"));
        QCOMPARE(wp.description(), QStringLiteral("Note"));
        altitude->set_value(1000.0);
        QCOMPARE(wp.position().altitude(), 1000.0 * factor);
        QCOMPARE(wp.position().latitude(), 47.0);
        distance->set_value(100.0);
        QCOMPARE(wp.distance(), float(100.0 * factor));
        field<CoordinateInputField>(fields, 8)->set_coordinate(QGeoCoordinate(48.0, 12.0, 5.0));
        QCOMPARE(wp.position(), QGeoCoordinate(48.0, 12.0, 5.0));
        QVERIFY(manager.saved.isEmpty());
        emit fields->save();
        QCOMPARE(manager.saved.count(), 1);
    }

    // Clearing the website hides "Open website" at once, typing shows it again.
    void websiteField()
    {
        RecordingManager manager;
        TrackWaypoint wp;
        wp.update_url(QStringLiteral("x.org"));
        GenericFieldList *fields = manager.fillWaypointEditFields(&wp);
        ButtonField *open = field<ButtonField>(fields, 7);
        QVERIFY(open->visible());
        field<TextInputField>(fields, 6)->set_text(QString());
        QVERIFY(wp.url().isEmpty());
        QVERIFY(!open->visible());
        field<TextInputField>(fields, 6)->set_text(QStringLiteral("y"));
        QCOMPARE(wp.url(), QStringLiteral("y"));
        QVERIFY(open->visible());
        emit fields->save();
    }

    // The category field shows the waypoint's category, the default one for an id that
    // matches none (without rewriting the id), and writes a chosen category's id.
    void categoryField_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("known");
        QTest::newRow("existing") << "Summit" << true;
        QTest::newRow("deleted") << QString() << false;
    }
    void categoryField()
    {
        QFETCH(QString, category);
        QFETCH(bool, known);
        SortedGenericCategoryList *view = m_categories->categoryList();
        GenericCategory *expected = m_categories->defaultCategory();
        for (int i = 0; known && i < m_categories->sourceCategories()->count(); ++i) {
            if (m_categories->sourceCategories()->at(i)->name() == category)
                expected = m_categories->sourceCategories()->at(i);
        }
        const qlonglong id = known ? expected->dbRowId() : 999999;
        RecordingManager manager;
        TrackWaypoint wp;
        wp.update_wp_cat_id(id);
        GenericFieldList *fields = manager.fillWaypointEditFields(&wp);
        ComboboxButtonField *combo = field<ComboboxButtonField>(fields, 4);
        QCOMPARE(combo->ptrModel(), view);
        QVERIFY(combo->currentIndex() >= 0);
        QCOMPARE(view->get(combo->currentIndex()), expected);
        QCOMPARE(wp.wp_cat_id(), id);

        const int other = combo->currentIndex() == 0 ? 1 : 0;
        combo->set_currentIndex(other);
        QCOMPARE(wp.wp_cat_id(), view->get(other)->dbRowId());

        QSignalSpy show(m_categories.get(), &CategoryManager::requestShowCategoryManager);
        emit combo->buttonClicked();
        QCOMPARE(show.count(), 1);
        emit fields->cancel();
    }

    // Without an application manager the category field has no model and no row.
    void categoryFieldWithoutAppManager()
    {
        RecordingManager manager(nullptr);
        TrackWaypoint wp;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no waypoint category manager"));
        GenericFieldList *fields = manager.fillWaypointEditFields(&wp);
        QVERIFY(!field<ComboboxButtonField>(fields, 4)->ptrModel());
        QCOMPARE(field<ComboboxButtonField>(fields, 4)->currentIndex(), -1);
        emit fields->cancel();
    }

    // "Fix height": an answer writes the altitude and shows "Success" (also when equal); a
    // cancelled, empty or no-data answer changes nothing; every provider is released.
    void fixHeight_data()
    {
        QTest::addColumn<QVector<double>>("answer");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<bool>("toast");
        QTest::newRow("found") << QVector<double>{812.5} << false << 812.5 << true;
        QTest::newRow("unchanged") << QVector<double>{100.0} << false << 100.0 << true;
        QTest::newRow("cancelled") << QVector<double>{812.5} << true << 100.0 << false;
        QTest::newRow("empty") << QVector<double>{} << false << 100.0 << false;
        QTest::newRow("no data") << QVector<double>{AbstractElevationDataProvider::NO_DATA} << false << 100.0 << false;
    }
    void fixHeight()
    {
        QFETCH(QVector<double>, answer);
        QFETCH(bool, canceled);
        QFETCH(double, altitude);
        QFETCH(bool, toast);
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory(answer, canceled, &created));
        RecordingManager manager;
        TrackWaypoint wp(QGeoCoordinate(47.0, 11.0, 100.0));
        GenericFieldList *fields = manager.fillWaypointEditFields(&wp);
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        emit field<ButtonField>(fields, 10)->clicked();
        QCOMPARE(created.count(), 1);
        QPointer<FakeElevationDataProvider> provider = created.first();
        QVERIFY(!provider->silentMode());
        TRY_VERIFY(!provider);
        QCOMPARE(wp.position().altitude(), altitude);
        QCOMPARE(field<DoubleInputField>(fields, 9)->value(), altitude);
        QCOMPARE(toasts.count(), toast ? 1 : 0);
        if (toast) {
            QCOMPARE(toasts.first().at(0).toString(), Translator::instance()->strSuccess());
            QCOMPARE(toasts.first().at(1).toBool(), true);
            QCOMPARE(toasts.first().at(2).toInt(), 3000);
        }
        QVERIFY(manager.saved.isEmpty());
        emit fields->cancel();
        AbstractElevationDataProvider::setFactory({});
    }

    // Cancelling a new waypoint releases it with the media files attached meanwhile;
    // cancelling a stored one keeps both.
    void cancelDeletesMedia_data()
    {
        QTest::addColumn<qlonglong>("rowId");
        QTest::newRow("new") << qlonglong(-1);
        QTest::newRow("stored") << qlonglong(8);
    }
    void cancelDeletesMedia()
    {
        QFETCH(qlonglong, rowId);
        const bool isNew = rowId < 0;
        const QString folder = m_settings->appRootPath() + QStringLiteral("/media-cancel-test");
        const QString file = writeFile(folder + QStringLiteral("/note.jpg"));
        QVERIFY(!file.isEmpty());
        const QString outside = writeFile(m_dir.filePath(QStringLiteral("outside.jpg")));
        RecordingManager manager;
        QPointer<TrackWaypoint> wp = new TrackWaypoint(QGeoCoordinate(1, 1));
        wp->update_dbRowId(rowId);
        GenericFieldList *fields = manager.fillWaypointEditFields(wp);
        wp->media()->append(new MediaEntry(MediaEntry::MT_Image, file, true));
        wp->media()->append(new MediaEntry(MediaEntry::MT_Image, outside, true));
        QSignalSpy finished(&manager, &AbstractComplexWaypointManager::editingFinished);
        emit fields->cancel();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(wp.isNull(), isNew);
        QCOMPARE(QFile::exists(file), !isNew);
        QVERIFY(QFile::exists(outside));
        QVERIFY(manager.saved.isEmpty());
        delete wp;
        QDir(folder).removeRecursively();
    }

private:
    GlobalSettings *m_settings = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<WaypointCategoryManager> m_categories;
    std::unique_ptr<FakeAppManager> m_app;
};

QTEST_MAIN(TestComplexWaypointManager)
#include "tst_complexwaypointmanager.moc"
