// The pop-up menus of a track of the track list and of a waypoint of a track on the map, and
// what their entries do with the whole track: delete, export, clone, load as route and upload,
// each with a database of its own. The upload services send nothing here: the share form and
// the options form of a service without client open without a request, and the test ends
// each upload as the service would, with trackUploadFinished.

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/abstractmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "media/charthelperobject.h"
#include "online/stravabackend.h"
#include "online/vordanthistrackuploadservice.h"
#include "settings/globalsettings.h"
#include "support/filesizelimit.h"
#include "support/menutexts.h"
#include "support/testwait.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/sortedtracklist.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

using menutest::titles;

// Stands in for the application manager, which opens a waypoint's edit form.
class RecordingAppManager : public AbstractManager
{
    Q_OBJECT

public:
    Q_INVOKABLE void editTrackWaypoint(TrackWaypoint *wp, Track *track) { calls.append({wp, track}); }

    QList<QPair<TrackWaypoint *, Track *>> calls;

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

MenuInfoItem *entryTitled(MenuInfoItemList *entries, const QString &title)
{
    for (int i = 0; i < entries->count(); ++i) {
        if (entries->at(i)->title() == title)
            return entries->at(i);
    }
    return nullptr;
}

// A parentless track read back from a written file; null when it could not be read.
std::unique_ptr<Track> readBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(path, false));
    return std::unique_ptr<Track>(reader ? reader->read(&file, QStringLiteral("read"), 0) : nullptr);
}

} // namespace

class TestTrackPopupMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<FilePickerObject *>();
        qRegisterMetaType<ListSelectionObject *>();
        qRegisterMetaType<ChartHelperObject *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
        // No activity-upload client: the service asks for its options instead of sending.
        m_settings->onlineSharingServiceDataRef().remove(StravaBackend::SERVICE_ID);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_settings->set_trackWaypointLimit(1000);
        m_settings->set_trackExportFormat(QStringLiteral("gpx"));
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
        QCOMPARE(StravaBackend::useCount(), 0);
    }

    void trackMenus_data()
    {
        const Translator *t = Translator::instance();
        const QStringList common = {t->strEditMetadata(), t->strWaypoints(), t->strGraph(), t->strStats(),
                                    t->strUpload(),       t->strExport(),    t->strClone()};
        const QStringList onMap = {t->strUnload(), t->strGotoStart(), t->strMoveToTop()};
        QTest::addColumn<int>("loadedType");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("not on the map") << int(Track::LT_Unloaded) << false
                                        << QStringList({t->strLoadAsTrack(), t->strLoadAsRoute(), t->strEditTrack()})
                                               + common + QStringList({t->strDelete(), t->strFixHeight()});
        QTest::newRow("route, nothing recorded")
            << int(Track::LT_Route) << false
            << onMap + QStringList({t->strEditTrack()}) + common + QStringList({t->strFixHeight()});
        QTest::newRow("in editing") << int(Track::LT_TrackEditing) << false
                                    << onMap + common + QStringList({t->strFixHeight()});
        QTest::newRow("being recorded") << int(Track::LT_TrackRecording) << true
                                        << QStringList({t->strGotoStart(), t->strMoveToTop()}) + common
                                               + QStringList({t->strFixHeight()});
        QTest::newRow("last recorded, no recording")
            << int(Track::LT_TrackRecording) << false
            << onMap + QStringList({t->strEditTrack()}) + common + QStringList({t->strFixHeight()});
    }
    void trackMenus()
    {
        QFETCH(int, loadedType);
        QFETCH(bool, recording);
        QFETCH(QStringList, expected);
        Track *track = storeTrack("Lake loop");
        if (loadedType == Track::LT_TrackEditing)
            m_manager->editTrack(track);
        else if (loadedType != Track::LT_Unloaded)
            m_manager->loadTrack(track, Track::LoadedType(loadedType), 1000, false);
        if (recording)
            m_manager->update_editingMode(TrackManager::EM_Recording);
        QCOMPARE(int(track->loadedInMapType()), loadedType);

        m_manager->createPopupMenuForListEntry(track);
        QCOMPARE(titles(m_manager->popupMenuEntries()), expected);
        m_manager->popupMenuClosed();
        QCOMPARE(m_manager->popupMenuEntries()->count(), 0);
    }

    // While a recording runs, no track offers to be edited.
    void noEditTrackDuringRecording()
    {
        Track *recorded = storeTrack("Recorded");
        Track *other = storeTrack("Lake loop");
        m_manager->loadTrack(recorded, Track::LT_TrackRecording, 1000, false);
        m_manager->update_editingMode(TrackManager::EM_Recording);
        m_manager->createPopupMenuForListEntry(other);
        QVERIFY(!titles(m_manager->popupMenuEntries()).contains(Translator::instance()->strEditTrack()));
        QVERIFY(titles(m_manager->popupMenuEntries()).contains(Translator::instance()->strLoadAsTrack()));
    }

    void entriesAct()
    {
        const Translator *t = Translator::instance();
        Track *track = storeTrack("Lake loop");
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), t->strLoadAsTrack())->trigger();
        QCOMPARE(track->loadedInMapType(), Track::LT_Track);
        QCOMPARE(m_manager->loadedTracks()->count(), 1);

        QSignalSpy charts(m_manager.get(), qOverload<Track *, ChartHelperObject *>(&TrackManager::showChartForTrack));
        QSignalSpy stats(m_manager.get(), qOverload<Track *>(&TrackManager::showStatisticsForTrack));
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), t->strGraph())->trigger();
        entryTitled(m_manager->popupMenuEntries(), t->strStats())->trigger();
        QCOMPARE(charts.count(), 1);
        QCOMPARE(charts.at(0).at(0).value<Track *>(), track);
        QCOMPARE(stats.count(), 1);
        QCOMPARE(stats.at(0).at(0).value<Track *>(), track);

        entryTitled(m_manager->popupMenuEntries(), t->strUnload())->trigger();
        QCOMPARE(track->loadedInMapType(), Track::LT_Unloaded);
        QVERIFY(!track->trackPointsLoaded());
    }

    void deleteTrack_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("failingDelete");
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("delete fails") << true << true;
    }
    void deleteTrack()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, failingDelete);
        Track *track = storeTrack("Lake loop");
        storeTrack("Ridge walk");
        if (failingDelete)
            storagetest::execute(dbPath(), "CREATE TRIGGER keep_tracks BEFORE DELETE ON TRACKS "
                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
        QSignalSpy questions(m_manager.get(), &AbstractManager::showQuestionDialog);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), Translator::instance()->strDelete())->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
        QVERIFY(question);
        QCOMPARE(question->title(), Translator::instance()->strDelete());
        QCOMPARE(question->message(), Translator::instance()->strWarningDeleteTrack());
        QCOMPARE(question->questionType(), QuestionObject::QT_OkCancel);
        QCOMPARE(question->parent(), m_manager.get());
        emit question->finished(confirm ? QuestionObject::R_Ok : QuestionObject::R_Cancel);
        TRY_VERIFY(question.isNull());

        const bool deleted = confirm && !failingDelete;
        QCOMPARE(sourceNames(), deleted ? QStringList({"Ridge walk"}) : QStringList({"Lake loop", "Ridge walk"}));
        QCOMPARE(storagetest::count(dbPath(), "TRACKS"), deleted ? 1 : 2);
        QCOMPARE(messages.count(), failingDelete ? 1 : 0);
        if (failingDelete)
            QCOMPARE(messages.at(0), QVariantList({Translator::instance()->strError(),
                                                   QStringLiteral("The track 'Lake loop' could not be deleted; it "
                                                                  "stays in the list.")}));
    }

    // The statistics and the graph of a listed track whose points cannot be read open no page
    // and say why, naming the track.
    void pageOfUnreadableTrack_data()
    {
        QTest::addColumn<bool>("graph");
        QTest::newRow("graph") << true;
        QTest::newRow("statistics") << false;
    }
    void pageOfUnreadableTrack()
    {
        QFETCH(bool, graph);
        const Translator *t = Translator::instance();
        Track *track = storeTrack("Lake loop");
        storagetest::execute(dbPath(), "ALTER TABLE TRACK_POINT RENAME TO TRACK_POINT_GONE");
        QSignalSpy charts(m_manager.get(), qOverload<Track *, ChartHelperObject *>(&TrackManager::showChartForTrack));
        QSignalSpy stats(m_manager.get(), qOverload<Track *>(&TrackManager::showStatisticsForTrack));
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), graph ? t->strGraph() : t->strStats())->trigger();
        QCOMPARE(charts.count() + stats.count(), 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0),
                 QVariantList({t->strError(), QStringLiteral("The points of 'Lake loop' could not be read; its "
                                                             "statistics and graph cannot be shown.")}));
    }

    void waypointMapMenu()
    {
        const Translator *t = Translator::instance();
        Track *track = storeTrack("Lake loop", 2);
        m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        TrackWaypoint *wp = track->waypointsSource()->at(0);
        RecordingAppManager app;
        m_manager->createMapPopupMenuForListEntry(wp, track, &app);
        MenuInfoItemList *entries = m_manager->mapPopupMenuEntries();
        QCOMPARE(titles(entries), QStringList({t->strDetails(), t->strMoveMapHere(), t->strNavigateHere()}));

        // The position counts when the entry is triggered.
        const QGeoCoordinate moved(47.5, 8.5);
        wp->update_position(moved);
        QSignalSpy centres(m_manager.get(), &AbstractManager::moveMapCenter);
        QSignalSpy navigations(m_manager.get(), &AbstractManager::requestNavigateTo);
        entries->at(1)->trigger();
        entries->at(2)->trigger();
        QCOMPARE(centres.count(), 1);
        QCOMPARE(centres.at(0).at(0).value<QGeoCoordinate>(), moved);
        QCOMPARE(navigations.count(), 1);
        QCOMPARE(navigations.at(0).at(0).value<QGeoCoordinate>(), moved);
        entries->at(0)->trigger();
        QCOMPARE(app.calls.size(), 1);
        QCOMPARE(app.calls.at(0).first, wp);
        QCOMPARE(app.calls.at(0).second, track);

        m_manager->mapPopupMenuClosed();
        QCOMPARE(entries->count(), 0);
    }

    // Building a menu again leaves only the new entries; the old ones are gone.
    void buildTwice()
    {
        Track *track = storeTrack("Lake loop", 1);
        m_manager->createPopupMenuForListEntry(track);
        QPointer<MenuInfoItem> old = m_manager->popupMenuEntries()->at(0);
        const int count = m_manager->popupMenuEntries()->count();
        m_manager->createPopupMenuForListEntry(track);
        QCOMPARE(m_manager->popupMenuEntries()->count(), count);
        TRY_VERIFY(old.isNull());

        m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        RecordingAppManager app;
        TrackWaypoint *wp = track->waypointsSource()->at(0);
        m_manager->createMapPopupMenuForListEntry(wp, track, &app);
        m_manager->createMapPopupMenuForListEntry(wp, track, &app);
        QCOMPARE(m_manager->mapPopupMenuEntries()->count(), 3);
    }

    // An entry of a track that was deleted meanwhile does nothing.
    void entryAfterTrackDeleted()
    {
        const Translator *t = Translator::instance();
        Track *track = storeTrack("Lake loop", 1);
        m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        RecordingAppManager app;
        m_manager->createMapPopupMenuForListEntry(track->waypointsSource()->at(0), track, &app);
        m_manager->unloadTrack(track, true);
        m_manager->createPopupMenuForListEntry(track);
        QPointer<MenuInfoItem> load = entryTitled(m_manager->popupMenuEntries(), t->strLoadAsTrack());
        QPointer<MenuInfoItem> clone = entryTitled(m_manager->popupMenuEntries(), t->strClone());
        QPointer<MenuInfoItem> details = m_manager->mapPopupMenuEntries()->at(0);
        m_manager->trackListSource()->remove(track);
        delete track;

        QSignalSpy pickers(m_manager.get(), &AbstractManager::requestFilePicker);
        load->trigger();
        clone->trigger();
        details->trigger();
        QCOMPARE(m_manager->loadedTracks()->count(), 0);
        QCOMPARE(m_manager->trackListSource()->count(), 0);
        QCOMPARE(app.calls.size(), 0);
        QCOMPARE(storagetest::count(dbPath(), "TRACKS"), 1);
    }

    void exportTrack_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("onMap");
        QTest::newRow("gpx, not on the map") << QStringLiteral("lake.gpx") << false;
        QTest::newRow("kml, not on the map") << QStringLiteral("lake.kml") << false;
        QTest::newRow("gpx, on the map") << QStringLiteral("lake.gpx") << true;
        QTest::newRow("kml, on the map") << QStringLiteral("lake.kml") << true;
    }
    void exportTrack()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, onMap);
        Track *track = storeTrack("Lake/loop", 3);
        if (onMap)
            m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        const QString path = m_dir->filePath(fileName);
        FilePickerObject *picker = triggerExport(track);
        QVERIFY(picker);
        QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Save);
        QCOMPARE(picker->startPath(), m_settings->lastTrackExportPath());
        QCOMPARE(picker->suggestedFilename(), QStringLiteral("Lake loop.gpx"));
        emit picker->pickingFinished({path});

        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), Translator::instance()->strSuccess());
        const std::unique_ptr<Track> read = readBack(path);
        QVERIFY(read);
        const std::unique_ptr<Track> stored = trackmanagertest::storedTrack(m_database.get(), track->dbRowId());
        QCOMPARE(read->name(), track->name());
        QCOMPARE(read->getTrackPointCount(), stored->getTrackPointCount());
        for (int i = 0; i < stored->getTrackPointCount(); ++i)
            QCOMPARE(read->getTrackPointAtIndex(i)->coordinate(), stored->getTrackPointAtIndex(i)->coordinate());
        QCOMPARE(read->waypointsSource()->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read->waypointsSource()->at(i)->name(), stored->waypointsSource()->at(i)->name());
            QCOMPARE(read->waypointsSource()->at(i)->position(), stored->waypointsSource()->at(i)->position());
        }
        // The listed track keeps what it held.
        QCOMPARE(track->trackPointsLoaded(), onMap);
    }

    // A track on the map holds at most trackWaypointLimit waypoints; the file gets all of them.
    void exportAllWaypoints()
    {
        Track *track = storeTrack("Many", 1500);
        m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        QCOMPARE(track->waypointsSource()->count(), 1000);
        const QString path = m_dir->filePath(QStringLiteral("many.gpx"));
        FilePickerObject *picker = triggerExport(track);
        QVERIFY(picker);
        emit picker->pickingFinished({path});
        const std::unique_ptr<Track> read = readBack(path);
        QVERIFY(read);
        QCOMPARE(read->waypointsSource()->count(), 1500);
        QCOMPARE(track->waypointsSource()->count(), 1000);
    }

    void exportFailsOrIsCancelled_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("folder missing") << QStringLiteral("missing/lake.gpx");
        QTest::newRow("folder is a file") << QStringLiteral("plain/lake.gpx");
        QTest::newRow("cancelled") << QString();
    }
    void exportFailsOrIsCancelled()
    {
        QFETCH(QString, relativePath);
        QFile plain(m_dir->filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        Track *track = storeTrack("Lake loop", 1);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        FilePickerObject *picker = triggerExport(track);
        QVERIFY(picker);
        emit picker->pickingFinished(relativePath.isEmpty() ? QStringList()
                                                            : QStringList{m_dir->filePath(relativePath)});

        QCOMPARE(toasts.count(), 0);
        QCOMPARE(messages.count(), relativePath.isEmpty() ? 0 : 1);
        if (!relativePath.isEmpty()) {
            QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.at(0).at(1).toString(),
                     QStringLiteral("Error while creating file '%1'. Make sure that there is sufficient free space "
                                    "available.")
                         .arg(m_dir->filePath(relativePath)));
        }
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"maindb.sqlite", "plain"}));
    }

    // The disk refuses the file's last bytes at the commit: the earlier export stays as it was,
    // no success is told, and the message names the file.
    void exportOnAFullDisk()
    {
        const QString path = m_dir->filePath(QStringLiteral("lake.gpx"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier export");
        earlier.close();
        Track *track = storeTrack("Lake loop", 3);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        FilePickerObject *picker = triggerExport(track);
        QVERIFY(picker);
        {
            FileSizeLimit fullDisk(100);
            QVERIFY(fullDisk.isActive());
            emit picker->pickingFinished({path});
        }

        QCOMPARE(toasts.count(), 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strError());
        QCOMPARE(messages.at(0).at(1).toString(),
                 QStringLiteral("Error while creating file '%1'. Make sure that there is sufficient free space "
                                "available.")
                     .arg(path));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("the earlier export"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList({"lake.gpx", "maindb.sqlite"}));
    }

    void cloneTrack()
    {
        const qlonglong folderId = trackmanagertest::storeFolder(m_database.get(), QStringLiteral("Rides"));
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        m_manager->trackFolders()->setSelectedFolderId(folderId);
        Track *track = storeTrack("Lake loop", 1200);
        m_manager->loadTrack(track, Track::LT_Track, 1000, false);

        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), Translator::instance()->strClone())->trigger();
        QCOMPARE(m_manager->trackListSource()->count(), 2);
        Track *copy = m_manager->trackListSource()->at(1);
        QCOMPARE(copy->name(), QStringLiteral("Lake loop (2)"));
        QCOMPARE(copy->folderId(), folderId);
        QVERIFY(copy->dbRowId() > 0);
        QVERIFY(copy->dbRowId() != track->dbRowId());
        QVERIFY(!copy->trackPointsLoaded());
        QCOMPARE(copy->loadedInMapType(), Track::LT_Unloaded);
        const std::unique_ptr<Track> stored = trackmanagertest::storedTrack(m_database.get(), copy->dbRowId());
        QCOMPARE(stored->getTrackPointCount(), 3);
        QCOMPARE(stored->waypointsSource()->count(), 1200);
        QCOMPARE(storagetest::count(dbPath(), "TRACKS"), 2);
    }

    void cloneFailureListsNothing()
    {
        Track *track = storeTrack("Lake loop", 1);
        storagetest::execute(dbPath(), "CREATE TRIGGER no_new_tracks BEFORE INSERT ON TRACKS "
                                       "BEGIN SELECT RAISE(ABORT, 'full'); END;");
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QCOMPARE(m_manager->cloneTrack(track), nullptr);
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0), QVariantList({Translator::instance()->strError(),
                                               QStringLiteral("The track 'Lake loop' could not be cloned; the list "
                                                              "stays as it was.")}));
    }

    // At most one track is the route.
    void loadAsRouteReplacesRoute()
    {
        Track *first = storeTrack("Route home");
        Track *second = storeTrack("Lake loop");
        m_manager->loadTrack(first, Track::LT_Route, 1000, false);
        m_manager->createPopupMenuForListEntry(second);
        entryTitled(m_manager->popupMenuEntries(), Translator::instance()->strLoadAsRoute())->trigger();
        QCOMPARE(second->loadedInMapType(), Track::LT_Route);
        QCOMPARE(first->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(m_settings->lastRouteId(), second->dbRowId());
        QCOMPARE(m_manager->loadedTracks()->count(), 1);
    }

    void uploadChoice()
    {
        const Translator *t = Translator::instance();
        Track *track = storeTrack("Lake loop", 1);
        ListSelectionObject *choice = triggerUpload(track);
        QVERIFY(choice);
        QCOMPARE(choice->title(), t->strUpload());
        QCOMPARE(choice->selectionMode(), ListSelectionObject::SM_SingleSelection);
        QCOMPARE(choice->rows()->count(), 2);
        QCOMPARE(choice->rows()->at(0)->label(), t->strStrava());
        QCOMPARE(choice->rows()->at(0)->value(), QVariant(0));
        QCOMPARE(choice->rows()->at(1)->label(), QStringLiteral("Vordanthis track sharing"));
        QCOMPARE(choice->rows()->at(1)->value(), QVariant(1));

        // Cancelling creates no service and loads nothing.
        QPointer<ListSelectionObject> guard(choice);
        emit choice->finishedSingle(nullptr);
        TRY_VERIFY(guard.isNull());
        QCOMPARE(StravaBackend::useCount(), 0);
        QVERIFY(m_manager->findChildren<AbstractOnlineService *>().isEmpty());
        QVERIFY(!track->trackPointsLoaded());
    }

    void uploadLoadsAndDropsPoints_data()
    {
        QTest::addColumn<bool>("onMap");
        QTest::newRow("on the map") << true;
        QTest::newRow("not on the map") << false;
    }
    void uploadLoadsAndDropsPoints()
    {
        QFETCH(bool, onMap);
        Track *track = storeTrack("Lake loop", 1);
        if (onMap)
            m_manager->loadTrack(track, Track::LT_Track, 1000, false);
        QPointer<VordanthisTrackUploadService> service = chooseSharing(track);
        QVERIFY(service);
        QVERIFY(track->trackPointsLoaded());
        QCOMPARE(track->getTrackPointCount(), 3);
        QVERIFY(service->shareForm());

        emit service->trackUploadFinished(track);
        TRY_VERIFY(service.isNull());
        QCOMPARE(track->trackPointsLoaded(), onMap);
        QCOMPARE(track->getTrackPointCount(), onMap ? 3 : 0);
    }

    // Two uploads to the activity service share one object; each ends with one release. The
    // same track uploaded twice keeps its points until its second upload ends.
    void twoActivityUploads_data()
    {
        QTest::addColumn<bool>("sameTrack");
        QTest::newRow("two tracks") << false;
        QTest::newRow("one track twice") << true;
    }
    void twoActivityUploads()
    {
        QFETCH(bool, sameTrack);
        Track *first = storeTrack("Lake loop", 1);
        Track *second = sameTrack ? first : storeTrack("Ridge walk", 1);
        chooseRow(first, 0);
        chooseRow(second, 0);
        const QList<StravaBackend *> services = m_manager->findChildren<StravaBackend *>();
        QCOMPARE(services.size(), 1);
        QPointer<StravaBackend> service = services.first();
        QCOMPARE(StravaBackend::useCount(), 2);

        emit service->trackUploadFinished(first);
        QCOMPARE(StravaBackend::useCount(), 1);
        QCOMPARE(first->trackPointsLoaded(), sameTrack);
        QVERIFY(second->trackPointsLoaded());
        emit service->trackUploadFinished(second);
        QCOMPARE(StravaBackend::useCount(), 0);
        QVERIFY(!second->trackPointsLoaded());
        TRY_VERIFY(service.isNull());
    }

    // An end the manager did not start (another caller of the shared service) releases nothing.
    void foreignUploadEnd()
    {
        Track *track = storeTrack("Lake loop", 1);
        Track *other = storeTrack("Ridge walk", 1);
        chooseRow(track, 0);
        QPointer<StravaBackend> service = m_manager->findChild<StravaBackend *>();
        QVERIFY(service);
        emit service->trackUploadFinished(other);
        QCOMPARE(StravaBackend::useCount(), 1);
        QVERIFY(track->trackPointsLoaded());
        emit service->trackUploadFinished(track);
        QCOMPARE(StravaBackend::useCount(), 0);
        TRY_VERIFY(service.isNull());
    }

    // The track may go before its upload ends; the service is still released.
    void trackDeletedBeforeUploadEnds()
    {
        Track *track = storeTrack("Lake loop", 1);
        QPointer<VordanthisTrackUploadService> service = chooseSharing(track);
        QVERIFY(service);
        m_manager->trackListSource()->remove(track);
        delete track;
        emit service->trackUploadFinished(track);
        TRY_VERIFY(service.isNull());
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    // A stored track off the map, with three points and waypoints named "Waypoint N".
    Track *storeTrack(const char *name, int waypoints = 0)
    {
        Track *track = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(),
                                                    QString::fromUtf8(name), -1, 3);
        QList<TrackWaypoint *> stored;
        for (int i = 0; i < waypoints; ++i) {
            auto *wp = new TrackWaypoint(QGeoCoordinate(47.0 + i * 1e-5, 8.0, 100.0));
            wp->update_name(QStringLiteral("Waypoint %1").arg(i + 1));
            stored.append(wp);
        }
        if (!stored.isEmpty() && !m_database->saveTrackWaypoints(stored, track->dbRowId()))
            qWarning("saveTrackWaypoints failed");
        qDeleteAll(stored);
        track->unloadData();
        return track;
    }

    FilePickerObject *triggerExport(Track *track)
    {
        QSignalSpy pickers(m_manager.get(), &AbstractManager::requestFilePicker);
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), Translator::instance()->strExport())->trigger();
        return pickers.count() == 1 ? pickers.at(0).at(0).value<FilePickerObject *>() : nullptr;
    }

    ListSelectionObject *triggerUpload(Track *track)
    {
        QSignalSpy choices(m_manager.get(), &AbstractManager::showListSelectionDialog);
        m_manager->createPopupMenuForListEntry(track);
        entryTitled(m_manager->popupMenuEntries(), Translator::instance()->strUpload())->trigger();
        return choices.count() == 1 ? choices.at(0).at(0).value<ListSelectionObject *>() : nullptr;
    }

    void chooseRow(Track *track, int row)
    {
        ListSelectionObject *choice = triggerUpload(track);
        QVERIFY(choice);
        emit choice->finishedSingle(choice->rows()->at(row));
    }

    VordanthisTrackUploadService *chooseSharing(Track *track)
    {
        chooseRow(track, 1);
        const QList<VordanthisTrackUploadService *> services =
            m_manager->findChildren<VordanthisTrackUploadService *>();
        return services.size() == 1 ? services.first() : nullptr;
    }

    QStringList sourceNames() const { return trackmanagertest::sortedNames(m_manager->trackListSource()); }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
};

QTEST_MAIN(TestTrackPopupMenus)

#include "tst_trackpopupmenus.moc"
