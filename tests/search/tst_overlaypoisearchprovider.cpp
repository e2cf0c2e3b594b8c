// The place search inside one overlay: a bookmark overlay answering at once, a Mapsforge POI
// overlay answering from its worker query, the options of each, the identifier and name, and
// overlays that are deleted before a search or while their query runs.

#include <QGeoRectangle>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "mapsforge/poi/poitestfiles.h"
#include "poisearchrecorder.h"
#include "search/overlaypoisearchprovider.h"
#include "settings/globalsettings.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/trackwaypoint.h"

namespace {

// The hand-made POIs of the fixture file and its grid of 300 POIs.
const QGeoRectangle HAND_MADE(QGeoCoordinate(48.1, 10.9), QGeoCoordinate(46.9, 12.1));
const QGeoRectangle GRID(QGeoCoordinate(46.5, 9.9), QGeoCoordinate(45.9, 10.5));

// One call of a bookmark loader.
struct LoaderCall {
    qlonglong overlayId = 0;
    int limit = 0;
    QGeoShape area;
    QString searchText;
};

} // namespace

class TestOverlayPoiSearchProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bookmarkOverlay_data();
    void bookmarkOverlay();
    void poiOverlay();
    void renamingKeepsTheName();
    void overlayDeletedBeforeSearch_data();
    void overlayDeletedBeforeSearch();
    void overlayDeletedDuringQuery();

private:
    // A bookmark overlay whose loader answers one bookmark per given name and records its calls.
    std::unique_ptr<BookmarkOverlay> bookmarkOverlay(const QStringList &names);
    std::unique_ptr<MapsforgePoiOverlay> poiOverlay(qlonglong rowId);

    QTemporaryDir m_dir;
    QString m_poiFile;
    QList<LoaderCall> m_calls;
};

void TestOverlayPoiSearchProvider::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<QList<AbstractWaypoint *>>();
    qRegisterMetaType<MapsforgePoiOverlay *>();
    // POI names follow the system language.
    QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    QVERIFY(m_dir.isValid());
    m_poiFile = m_dir.filePath("alps.poi");
    QVERIFY(poitest::createFile(m_poiFile, "poi_v2.sql"));
}

std::unique_ptr<BookmarkOverlay> TestOverlayPoiSearchProvider::bookmarkOverlay(const QStringList &names)
{
    auto overlay = std::make_unique<BookmarkOverlay>();
    overlay->update_dbRowId(12);
    overlay->update_name(QStringLiteral("Bookmarks"));
    m_calls.clear();
    overlay->setWaypointLoader(
        [this, names](qlonglong overlayId, int limit, const QGeoShape &area, const QString &searchText) {
            m_calls.append({overlayId, limit, area, searchText});
            QList<TrackWaypoint *> found;
            for (const QString &name : names) {
                auto *waypoint = new TrackWaypoint(QGeoCoordinate(47, 11));
                waypoint->update_name(name);
                found.append(waypoint);
            }
            return found;
        });
    return overlay;
}

std::unique_ptr<MapsforgePoiOverlay> TestOverlayPoiSearchProvider::poiOverlay(qlonglong rowId)
{
    auto overlay = std::make_unique<MapsforgePoiOverlay>();
    overlay->update_dbRowId(rowId);
    overlay->update_name(QStringLiteral("Alps"));
    overlay->update_filename(m_poiFile);
    return overlay;
}

void TestOverlayPoiSearchProvider::bookmarkOverlay_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two bookmarks") << QStringList({"Hut", "Hut at the lake"});
    QTest::newRow("nothing found") << QStringList();
}

void TestOverlayPoiSearchProvider::bookmarkOverlay()
{
    QFETCH(QStringList, names);
    auto overlay = bookmarkOverlay(names);
    OverlayPoiSearchProvider provider(overlay.get());
    QCOMPARE(provider.name(), QStringLiteral("Bookmarks"));
    QVERIFY(!provider.isOnline());
    QCOMPARE(provider.getProviderId(), qlonglong(12));
    QVERIFY(!provider.hasOptions());
    QSignalSpy editor(&provider, &OverlayPoiSearchProvider::showMapsforgeCategoryEditor);
    PoiSearchRecorder recorder(&provider);
    provider.showOptions();
    QCOMPARE(editor.count(), 0);
    QVERIFY(recorder.log.isEmpty());

    // Answered before the call returns; an empty answer closes the dialog too, without a message.
    provider.searchAsync(QStringLiteral("Hut"), 5, HAND_MADE);
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(false), "progressFinished",
                                        "results:" + names.join(QLatin1Char(','))}));
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.at(0).overlayId, qlonglong(12));
    QCOMPARE(m_calls.at(0).limit, 5);
    QCOMPARE(m_calls.at(0).area, QGeoShape(HAND_MADE));
    QCOMPARE(m_calls.at(0).searchText, QStringLiteral("%Hut%"));
}

void TestOverlayPoiSearchProvider::poiOverlay()
{
    auto overlay = poiOverlay(21);
    OverlayPoiSearchProvider provider(overlay.get());
    QCOMPARE(provider.name(), QStringLiteral("Alps"));
    QCOMPARE(provider.getProviderId(), qlonglong(21));
    QVERIFY(provider.hasOptions());
    QSignalSpy editor(&provider, &OverlayPoiSearchProvider::showMapsforgeCategoryEditor);
    provider.showOptions();
    QCOMPARE(editor.count(), 1);
    QCOMPARE(editor.at(0).at(0).value<MapsforgePoiOverlay *>(), overlay.get());
    QCOMPARE(editor.at(0).at(1).toBool(), true);
    QVERIFY(!editor.at(0).at(2).value<QGeoCoordinate>().isValid());

    // The overlay answers from its worker query; the dialog stays open until then.
    PoiSearchRecorder recorder(&provider);
    provider.searchAsync(QStringLiteral("Cafe"), 10, HAND_MADE);
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(false)}));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.ends, 1, 20000);
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(false), "progressFinished",
                                        QString::fromUtf8("results:Zentralcafé")}));

    // Nothing found: the dialog closes all the same.
    provider.searchAsync(QStringLiteral("no such place"), 10, HAND_MADE);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.ends, 2, 20000);
    QCOMPARE(recorder.log.mid(3),
             QStringList({PoiSearchRecorder::progressEntry(false), "progressFinished", "results:"}));
}

void TestOverlayPoiSearchProvider::renamingKeepsTheName()
{
    auto overlay = bookmarkOverlay({});
    OverlayPoiSearchProvider provider(overlay.get());
    QSignalSpy renamed(&provider, &AbstractSearchProvider::nameChanged);
    overlay->update_name(QStringLiteral("Huts"));
    QCOMPARE(provider.name(), QStringLiteral("Bookmarks"));
    QCOMPARE(renamed.count(), 0);
}

void TestOverlayPoiSearchProvider::overlayDeletedBeforeSearch_data()
{
    QTest::addColumn<bool>("poi");
    QTest::newRow("bookmark overlay") << false;
    QTest::newRow("POI overlay") << true;
}

void TestOverlayPoiSearchProvider::overlayDeletedBeforeSearch()
{
    QFETCH(bool, poi);
    std::unique_ptr<AbstractOverlay> overlay;
    if (poi)
        overlay = poiOverlay(21);
    else
        overlay = bookmarkOverlay({"Hut"});
    OverlayPoiSearchProvider provider(overlay.get());
    // Stored after the provider was built: the provider follows.
    overlay->update_dbRowId(33);
    QCOMPARE(provider.getProviderId(), qlonglong(33));
    overlay.reset();

    QCOMPARE(provider.getProviderId(), qlonglong(33));
    QVERIFY(!provider.hasOptions());
    QSignalSpy editor(&provider, &OverlayPoiSearchProvider::showMapsforgeCategoryEditor);
    provider.showOptions();
    QCOMPARE(editor.count(), 0);
    PoiSearchRecorder recorder(&provider);
    provider.searchAsync(QStringLiteral("Hut"), 5, HAND_MADE);
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(false), "progressFinished", "results:"}));
}

void TestOverlayPoiSearchProvider::overlayDeletedDuringQuery()
{
    auto overlay = poiOverlay(21);
    OverlayPoiSearchProvider provider(overlay.get());
    PoiSearchRecorder recorder(&provider);
    provider.searchAsync(QString(), 300, GRID);
    QVERIFY(overlay->isLoading());
    overlay.reset();
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(false), "progressFinished", "results:"}));
    // The query's own answer never comes.
    QTest::qWait(200);
    QCOMPARE(recorder.ends, 1);
}

QTEST_GUILESS_MAIN(TestOverlayPoiSearchProvider)
#include "tst_overlaypoisearchprovider.moc"
