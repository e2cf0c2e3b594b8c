// The manager behind the dialog of a track's points: its menus, the selection, the pop-up of
// one point, the point form with its 16 fields in every unit system, saving and deleting
// through the track manager, and a form whose point leaves the track while it is open.

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistmodelwrapper.h"
#include "tracks/trackpointlistobject.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

namespace {

const QDateTime START = trackmanagertest::startTime();

// One row of the expected form: label, shown value, appendix, minimum, maximum.
struct FieldRow {
    QString label;
    QVariant value;
    QString appendix;
    double minimum;
    double maximum;
};

// A form request of the list object, as showFieldEdit hands it over.
struct FormRequest {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottomMenus;
};

} // namespace

class TestTrackPointListObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("maindb.sqlite")));
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_settings->set_distanceMetric(UnitHandler::Metric);
        m_settings->set_temperatureUnit(UnitHandler::Celsius);
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        m_track =
            trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), QStringLiteral("t"), -1, 3);
        m_track->updatePointDistances();
        m_list = std::make_unique<TrackPointListObject>(m_track, m_manager.get(), nullptr);
    }

    void cleanup()
    {
        m_list.reset();
        m_manager.reset();
        m_database.reset();
        m_settings->set_distanceMetric(UnitHandler::Metric);
        m_settings->set_temperatureUnit(UnitHandler::Celsius);
    }

    void construction()
    {
        QCOMPARE(m_list->track(), m_track.data());
        QCOMPARE(m_list->trackManager(), m_manager.get());
        TrackPointListModelWrapper *model = m_list->trackPointListModel();
        QVERIFY(model);
        QCOMPARE(model->parent(), m_list.get());
        QCOMPARE(model->count(), 3);
        QCOMPARE(m_list->bottomMenus()->count(), 1);
        MenuInfoItem *close = m_list->bottomMenus()->at(0);
        QCOMPARE(close->title(), Translator::instance()->strClose());
        QCOMPARE(close->menuItemType(), MenuInfoItem::MT_Button);
        QSignalSpy closes(m_list.get(), &TrackPointListObject::requestClose);
        close->trigger();
        QCOMPARE(closes.count(), 1);
        m_list->handleClose(0);
        QCOMPARE(closes.count(), 2);
        QVERIFY(!m_list->update_track(m_track));
    }

    void selectTrackpoint_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("marked");
        QTest::newRow("inside") << 3 << 2 << 2;
        QTest::newRow("past the end") << 3 << 3 << 1;
        QTest::newRow("negative") << 3 << -1 << 1;
        QTest::newRow("no points") << 0 << 0 << -1;
    }
    void selectTrackpoint()
    {
        QFETCH(int, points);
        QFETCH(int, index);
        QFETCH(int, marked);
        while (m_track->getTrackPointCount() > points)
            m_manager->removeTrackPoint(m_track, 0);
        m_track->setDrawingIndicatorIndex(1);
        if (points == 0)
            m_track->drawingIndicatorInfo()->update_index(5);
        m_list->selectTrackpoint(index);
        QCOMPARE(m_track->drawingIndicatorInfo()->index(), marked);
        if (marked >= 0)
            QCOMPARE(m_track->drawingIndicatorInfo()->position(), m_track->getTrackPointAtIndex(marked)->coordinate());
    }

    // Only the entries of the last request are there; an index without a point leaves them.
    void popupMenu()
    {
        Translator *t = Translator::instance();
        m_list->createPopupMenuForListEntry(0);
        m_list->createPopupMenuForListEntry(2);
        MenuInfoItemList *entries = m_list->popupMenuEntries();
        QCOMPARE(entries->count(), 2);
        QCOMPARE(entries->at(0)->title(), t->strEdit());
        QCOMPARE(entries->at(1)->title(), t->strDelete());
        QCOMPARE(entries->at(1)->menuItemType(), MenuInfoItem::MT_Icon);

        QTest::ignoreMessage(QtWarningMsg, "TrackPointListObject nullptr");
        m_list->createPopupMenuForListEntry(3);
        QCOMPARE(entries->count(), 2);

        const QGeoCoordinate second = m_track->getTrackPointAtIndex(1)->coordinate();
        entries->at(1)->trigger();
        QCOMPARE(m_track->getTrackPointCount(), 2);
        QCOMPARE(m_track->getTrackPointAtIndex(1)->coordinate(), second);
        m_list->popupMenuClosed();
        QCOMPARE(entries->count(), 0);
    }

    // Delete removes the point with no question and marks its neighbour.
    void deletePoint_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("marked");
        QTest::addColumn<double>("nextDistance");
        QTest::newRow("first") << 3 << 0 << 0 << 0.0;
        QTest::newRow("middle") << 3 << 1 << 1 << -1.0;
        QTest::newRow("last") << 3 << 2 << 1 << -1.0;
        QTest::newRow("only") << 1 << 0 << -1 << -1.0;
    }
    void deletePoint()
    {
        QFETCH(int, points);
        QFETCH(int, index);
        QFETCH(int, marked);
        QFETCH(double, nextDistance);
        while (m_track->getTrackPointCount() > points)
            m_manager->removeTrackPoint(m_track, 0);
        m_list->createPopupMenuForListEntry(index);
        m_list->popupMenuEntries()->at(1)->trigger();
        QCOMPARE(m_track->getTrackPointCount(), points - 1);
        QCOMPARE(m_track->drawingIndicatorInfo()->index(), marked);
        if (nextDistance >= 0)
            QCOMPARE(double(m_track->getTrackPointAtIndex(index)->distance), nextDistance);
        QCOMPARE(storedPoints().size(), points - 1);
    }

    // The 16 fields with label, shown value, appendix and bounds in the display units.
    void formFields_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<double>("shortFactor");
        QTest::addColumn<double>("speedFactor");
        QTest::addColumn<QString>("shortUnit");
        QTest::addColumn<QString>("speedUnit");
        QTest::addColumn<double>("shownTemperature");
        QTest::addColumn<QString>("temperatureUnit");
        QTest::newRow("metric") << int(UnitHandler::Metric) << int(UnitHandler::Celsius) << 1.0 << 1.0 << "m"
                                << "km/h" << 20.0 << "°C";
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << int(UnitHandler::Celsius) << 0.3048 << 1.609344
                                  << "ft"
                                  << "mph" << 20.0 << "°C";
        QTest::newRow("fahrenheit") << int(UnitHandler::Metric) << int(UnitHandler::Fahrenheit) << 1.0 << 1.0 << "m"
                                    << "km/h" << 68.0 << "°F";
    }
    void formFields()
    {
        QFETCH(int, metric);
        QFETCH(int, temperature);
        QFETCH(double, shortFactor);
        QFETCH(double, speedFactor);
        QFETCH(QString, shortUnit);
        QFETCH(QString, speedUnit);
        QFETCH(double, shownTemperature);
        QFETCH(QString, temperatureUnit);
        m_settings->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        m_settings->set_temperatureUnit(UnitHandler::Temperature(temperature));
        QCOMPARE(UnitHandler::instance()->getTemperatureString(), temperatureUnit);
        TrackPoint *point = m_track->getTrackPointAtIndex(1);
        point->setAltitude(304.8);
        point->speed = float(16.09344);
        point->course = 90;
        point->distance = 609.6f;
        point->watt = 250;
        point->bpm = 120;
        point->cadence = 85;
        point->temperature = 20;
        point->lightintensity = 300;
        point->humidity = 55;
        point->heartBeats = 1000;
        point->calories = 500;
        point->airPressure = 1013;
        point->steps = 4000;

        GenericFieldList *fields = m_list->createTrackPointEditFields(1);
        QVERIFY(fields);
        QCOMPARE(fields->parent(), m_list.get());
        Translator *t = Translator::instance();
        const QList<FieldRow> expected = {
            {t->strPosition(), QVariant::fromValue(point->coordinate()), QString(), 0, 0},
            {t->strAltitude(), 304.8 / shortFactor, shortUnit, -10000, 100000},
            {t->strDate(), point->time, QString(), 0, 0},
            {t->strSpeed(), 16.09344 / speedFactor, speedUnit, 0, 10000},
            {t->strCourse(), 90.0, QStringLiteral("°"), 0, 360},
            {t->strDistance(), 609.6 / shortFactor, shortUnit, 0, 1000000},
            {t->strPower(), 250.0, t->strWatt(), 0, 10000},
            {t->strBeatsPerMinute(), 120, QString(), 0, 1000},
            {t->strCadence(), 85, QString(), 0, 10000},
            {t->strTemperature(), shownTemperature, temperatureUnit, -200, 200},
            {t->strLightIntensity(), 300.0, t->strLux(), 0, 10000},
            {t->strHumidity(), 55.0, QStringLiteral("%"), 0, 100},
            {t->strHeartBeats(), 1000, QString(), 0, 10000},
            {t->strCalories(), 500, t->strKiloCalories(), 0, 10000},
            {t->strAirPressure(), 1013, t->strMillibar(), 0, 1000000},
            {t->strSteps(), 4000, QString(), 0, 10000},
        };
        QCOMPARE(fields->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const FieldRow &row = expected.at(i);
            GenericField *field = fields->at(i);
            QCOMPARE(field->label(), row.label);
            if (i == 0) {
                QCOMPARE(field->property("coordinate").value<QGeoCoordinate>(), row.value.value<QGeoCoordinate>());
                continue;
            }
            if (i == 2) {
                QCOMPARE(field->property("dateTime").toDateTime(), row.value.toDateTime());
                continue;
            }
            QVERIFY2(qAbs(field->property("value").toDouble() - row.value.toDouble()) < 1e-3, qPrintable(row.label));
            QCOMPARE(field->property("appendix").toString(), row.appendix);
            QCOMPARE(field->property("minimum").toDouble(), row.minimum);
            QCOMPARE(field->property("maximum").toDouble(), row.maximum);
        }

        // Each change goes into the point at once, converted back and narrowed to its member.
        fields->at(1)->setProperty("value", 1000.0);
        QVERIFY(qAbs(point->altitude() - 1000.0 * shortFactor) < 1e-6);
        fields->at(3)->setProperty("value", 10.0);
        QCOMPARE(point->speed, float(10.0 * speedFactor));
        fields->at(4)->setProperty("value", 123.456789);
        QCOMPARE(point->course, float(123.456789));
        fields->at(5)->setProperty("value", 100.0);
        QCOMPARE(point->distance, float(100.0 * shortFactor));
        fields->at(9)->setProperty("value", temperature == UnitHandler::Fahrenheit ? 32.0 : 0.0);
        QCOMPARE(point->temperature, 0.0f);
        fields->at(7)->setProperty("value", 999);
        QCOMPARE(point->bpm, short(999));
        fields->at(8)->setProperty("value", 9999);
        QCOMPARE(point->cadence, short(9999));
        fields->at(12)->setProperty("value", 7);
        QCOMPARE(point->heartBeats, short(7));
        fields->at(13)->setProperty("value", 8);
        QCOMPARE(point->calories, 8);
        fields->at(14)->setProperty("value", 999999);
        QCOMPARE(point->airPressure, 999999);
        fields->at(15)->setProperty("value", 9);
        QCOMPARE(point->steps, 9);
        fields->at(6)->setProperty("value", 1.5);
        QCOMPARE(point->watt, 1.5f);
        fields->at(10)->setProperty("value", 2.5);
        QCOMPARE(point->lightintensity, 2.5f);
        fields->at(11)->setProperty("value", 3.5);
        QCOMPARE(point->humidity, 3.5f);
        const QDateTime later = START.addDays(1);
        fields->at(2)->setProperty("dateTime", later);
        QCOMPARE(point->time, later);
        // The position replaces all three values; a later altitude only the altitude.
        fields->at(0)->setProperty("coordinate", QVariant::fromValue(QGeoCoordinate(46.0, 7.0, 50.0)));
        QCOMPARE(point->coordinate(), QGeoCoordinate(46.0, 7.0, 50.0));
        fields->at(1)->setProperty("value", 10.0);
        QCOMPARE(point->latitude(), 46.0);
        QVERIFY(qAbs(point->altitude() - 10.0 * shortFactor) < 1e-6);
    }

    // Edit hides the list and opens the form; its Close saves through the track manager and
    // shows the list again. A typed distance stays on the first point only.
    void editAndSave_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first point") << 0;
        QTest::newRow("later point") << 1;
    }
    void editAndSave()
    {
        QFETCH(int, index);
        QSignalSpy hides(m_list.get(), &TrackPointListObject::requestHideDialog);
        QSignalSpy shows(m_list.get(), &TrackPointListObject::requestShowDialog);
        QSignalSpy updated(m_track.data(), &Track::trackPointUpdated);
        FormRequest form = openForm(index);
        QCOMPARE(form.title, Translator::instance()->strEditTrackPoints());
        QCOMPARE(hides.count(), 1);
        QCOMPARE(shows.count(), 0);
        QCOMPARE(form.bottomMenus->count(), 1);
        QCOMPARE(form.bottomMenus->at(0)->title(), Translator::instance()->strClose());

        form.fields->at(5)->setProperty("value", 1234.0);
        form.fields->at(15)->setProperty("value", 77);
        const QGeoCoordinate moved(47.2, 8.2, 10.0);
        form.fields->at(0)->setProperty("coordinate", QVariant::fromValue(moved));
        QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
        form.bottomMenus->at(0)->trigger();

        QCOMPARE(finished.count(), 1);
        QCOMPARE(shows.count(), 1);
        QCOMPARE(updated.count(), 1);
        const TrackPoint *point = m_track->getTrackPointAtIndex(index);
        QCOMPARE(point->coordinate(), moved);
        QCOMPARE(point->steps, 77);
        if (index == 0)
            QCOMPARE(point->distance, 1234.0f);
        else
            QCOMPARE(point->distance, float(point->distanceTo(*m_track->getTrackPointAtIndex(index - 1))));
        const QList<TrackPoint> stored = storedPoints();
        QCOMPARE(stored.at(index).steps, 77);
        QCOMPARE(stored.at(index).distance, point->distance);
        QCOMPARE(stored.at(index).altitude(), 10.0);
        TRY_VERIFY(form.fields.isNull());
        TRY_VERIFY(form.bottomMenus.isNull());
    }

    // Without the track manager the form and Delete store and delete nothing.
    void trackManagerGone()
    {
        auto gone = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!gone->isLoadingTracks());
        TrackPointListObject list(m_track, gone.get(), nullptr);
        gone.reset();
        list.createPopupMenuForListEntry(1);
        list.popupMenuEntries()->at(1)->trigger();
        QCOMPARE(m_track->getTrackPointCount(), 3);

        QSignalSpy requests(&list, &AbstractManager::showFieldEdit);
        list.createPopupMenuForListEntry(1);
        list.popupMenuEntries()->at(0)->trigger();
        QCOMPARE(requests.count(), 1);
        auto *fields = requests.at(0).at(1).value<GenericFieldList *>();
        auto *menus = requests.at(0).at(2).value<MenuInfoItemList *>();
        fields->at(15)->setProperty("value", 55);
        menus->at(0)->trigger();
        QCOMPARE(m_track->getTrackPointAtIndex(1)->steps, 55);
        QCOMPARE(storedPoints().at(1).steps, 0);
        QCOMPARE(storedPoints().size(), 3);
    }

    // The map's tools may remove the form's point while the form is open: the form ends, the
    // list comes back and nothing more is written. Points added or removed before it move
    // the form along with its point.
    void pointRemovedWhileFormOpen()
    {
        QSignalSpy shows(m_list.get(), &TrackPointListObject::requestShowDialog);
        FormRequest form = openForm(2);
        QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);

        m_manager->addTrackPoint(m_track, QGeoCoordinate(46.0, 7.0, 100.0), 0);
        form.fields->at(15)->setProperty("value", 11);
        QCOMPARE(m_track->getTrackPointAtIndex(3)->steps, 11);
        m_manager->removeTrackPoint(m_track, 0);
        form.fields->at(15)->setProperty("value", 12);
        QCOMPARE(m_track->getTrackPointAtIndex(2)->steps, 12);
        QCOMPARE(finished.count(), 0);

        m_manager->removeTrackPoint(m_track, 2);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(shows.count(), 1);
        const QList<TrackPoint> before = copies();
        if (form.fields) {
            form.fields->at(15)->setProperty("value", 13);
            form.fields->at(0)->setProperty("coordinate", QVariant::fromValue(QGeoCoordinate(1.0, 1.0, 1.0)));
        }
        QCOMPARE(copies(), before);
        for (const TrackPoint &point : before)
            QVERIFY(point.steps != 13);
        TRY_VERIFY(form.fields.isNull());
        TRY_VERIFY(form.bottomMenus.isNull());
        QCOMPARE(shows.count(), 1);
    }

    // A reload of the track's line keeps a form whose point is still there and ends one whose
    // point is gone; so does the end of the track itself.
    void formFollowsReloadAndTrackEnd()
    {
        FormRequest form = openForm(1);
        QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
        emit m_track->trackReloadPath();
        QCOMPARE(finished.count(), 0);
        delete m_track->trackSegments()->at(0)->points().takeLast();
        delete m_track->trackSegments()->at(0)->points().takeLast();
        emit m_track->trackReloadPath();
        QCOMPARE(finished.count(), 1);

        FormRequest second = openForm(0);
        QSignalSpy secondFinished(second.fields.data(), &GenericFieldList::editingFinished);
        m_manager->trackListSource()->remove(m_track.data());
        delete m_track.data();
        QCOMPARE(secondFinished.count(), 1);
        TRY_VERIFY(second.fields.isNull());
    }

private:
    FormRequest openForm(int index)
    {
        QSignalSpy requests(m_list.get(), &AbstractManager::showFieldEdit);
        m_list->createPopupMenuForListEntry(index);
        m_list->popupMenuEntries()->at(0)->trigger();
        m_list->popupMenuClosed();
        if (requests.count() != 1)
            return {};
        const QList<QVariant> args = requests.at(0);
        return {args.at(0).toString(), args.at(1).value<GenericFieldList *>(), args.at(2).value<MenuInfoItemList *>()};
    }

    QList<TrackPoint> copies() const
    {
        QList<TrackPoint> points;
        for (const TrackPoint *point : m_track->getAllPoints())
            points.append(*point);
        return points;
    }

    QList<TrackPoint> storedPoints() const
    {
        QList<TrackPoint> points;
        const QList<TrackPoint *> stored =
            m_database->loadSegmentPoints(m_track->trackSegments()->at(0)->dbRowId(), nullptr);
        for (const TrackPoint *point : stored)
            points.append(*point);
        qDeleteAll(stored);
        return points;
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    QPointer<Track> m_track;
    std::unique_ptr<TrackPointListObject> m_list;
};

QTEST_MAIN(TestTrackPointListObject)
#include "tst_trackpointlistobject.moc"
