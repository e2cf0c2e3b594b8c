// The overlay manager's details of items and its bookmark actions against a temporary main
// database: the details pages of POIs and drinking-water places with their rows, bounds and
// the addresses their buttons open (hostile values included), the bookmark editor opened from
// the map and what happens when the overlay lets its item go, keeping points as bookmarks, the
// map pop-up of an item and the properties form of an overlay.

#include <QGeoRectangle>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/urlcatcher.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/buttonfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypoints/watersupplyatwaypoint.h"
#include "waypointtestdatabase.h"

namespace {

// The application manager as the managers reach it: its overlay manager and waypoint category
// manager as properties; the managers it is handed register with it.
class FakeAppManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(OverlayManager *overlayManager READ overlayManager CONSTANT)
    Q_PROPERTY(WaypointCategoryManager *waypointCategoryManager READ waypointCategoryManager CONSTANT)

public:
    explicit FakeAppManager(WaypointCategoryManager *categories)
        : m_categories(categories)
        , m_overlayManager(new OverlayManager(this, categories, this))
    {
    }
    OverlayManager *overlayManager() const { return m_overlayManager; }
    WaypointCategoryManager *waypointCategoryManager() const { return m_categories; }

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

private:
    WaypointCategoryManager *m_categories;
    OverlayManager *m_overlayManager;
};

// An overlay kind that has no details page.
class OtherOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    OtherOverlay()
        : AbstractOverlay(ET_Vordanthis)
    {
    }
    void loadItemsForRegion(const QGeoShape &, int) override {}
    bool hasOptions() override { return false; }
    bool isLoading() override { return false; }
    void removeItem(AbstractWaypoint *item) override { rawOverlays()->remove(item); }
    bool isSearchable() override { return false; }
    void searchAsync(const QString &, int, const QGeoShape &) override {}
};

const QGeoCoordinate HUT(47.0, 11.0);

QGeoRectangle region()
{
    return QGeoRectangle(QGeoCoordinate(47.5, 10.5), QGeoCoordinate(46.5, 11.5));
}

// "key=value" texts as tags.
QSet<MFTag> tagsOf(const QStringList &texts)
{
    QSet<MFTag> tags;
    for (const QString &text : texts)
        tags.insert(MFTag(text));
    return tags;
}

std::unique_ptr<MapsforgePoiWaypoint> poiWithTags(const QSet<MFTag> &tags, const QGeoCoordinate &position = HUT)
{
    auto poi = QSharedPointer<MFPoiPointOfInterest>::create(7, position.latitude(), position.longitude(), tags,
                                                            QSet<MFPoiCategory *>());
    return std::unique_ptr<MapsforgePoiWaypoint>(MapsforgePoiWaypoint::fromPoi(poi, nullptr));
}

std::unique_ptr<WaterSupplyAtWaypoint> place(const QString &id, const QString &name, const QString &description,
                                             int rating)
{
    return std::unique_ptr<WaterSupplyAtWaypoint>(
        WaterSupplyAtWaypoint::fromPlace({{"lat", HUT.latitude()},
                                          {"lng", HUT.longitude()},
                                          {"id", id},
                                          {"name", name},
                                          {"description", description},
                                          {"rating", rating},
                                          {"type", 5},
                                          {"modified_date", "2026-05-04 10:11:12"}}));
}

// A page as text: "title|value" per row, "[text]" per button.
QStringList pageText(GenericFieldList *page)
{
    QStringList text;
    for (int i = 0; i < page->count(); ++i) {
        GenericField *field = page->at(i);
        if (auto *row = qobject_cast<HeaderFooterTextField *>(field))
            text << row->label() + QLatin1Char('|') + row->footer();
        else if (qobject_cast<ButtonField *>(field))
            text << QLatin1Char('[') + field->label() + QLatin1Char(']');
        else
            text << QStringLiteral("?") + field->label();
    }
    return text;
}

QStringList titles(MenuInfoItemList *menu)
{
    QStringList result;
    for (int i = 0; i < menu->count(); ++i)
        result << menu->at(i)->title();
    return result;
}

template<typename Field>
Field *fieldLabelled(GenericFieldList *fields, const QString &label)
{
    for (int i = 0; i < fields->count(); ++i) {
        auto *field = qobject_cast<Field *>(fields->at(i));
        if (field && field->label() == label)
            return field;
    }
    return nullptr;
}

ButtonField *firstButton(GenericFieldList *page)
{
    for (int i = 0; i < page->count(); ++i) {
        if (auto *button = qobject_cast<ButtonField *>(page->at(i)))
            return button;
    }
    return nullptr;
}

QString distanceText(int metres)
{
    return Translator::instance()->strDistanceToMapCenter() + QLatin1Char('|')
           + UnitHandler::instance()->getStringForDistance(metres);
}

} // namespace

class TestOverlayItemDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Names compare in the user's language: "alpha" before "Zeta", which byte order reverses.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<ListSelectionObject *>();
        m_database = openSharedTestDatabase(m_dir);
        QVERIFY(m_database);
        m_categories = std::make_unique<WaypointCategoryManager>(m_database);
    }

    // Every test starts without bookmark overlays.
    void init()
    {
        GlobalSettings::instance()->loadedOverlayIdsRef().clear();
        GlobalSettings::instance()->set_clusterOverlays(false);
        m_app = std::make_unique<FakeAppManager>(m_categories.get());
        QList<BookmarkOverlay *> bookmarkOverlays;
        for (int i = 0; i < overlays()->overlaysSource()->count(); ++i) {
            if (auto *bookmarks = qobject_cast<BookmarkOverlay *>(overlays()->overlaysSource()->at(i)))
                bookmarkOverlays << bookmarks;
        }
        for (BookmarkOverlay *bookmarks : bookmarkOverlays)
            overlays()->deleteOverlay(bookmarks);
        overlays()->set_visibleRegion(region());
        overlays()->set_currentZoomLevel(14);
        overlays()->update_mapCenter(HUT);
    }

    void cleanup()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rows follow the tag table's order; a recognised key gets its own title and its
    // button right after its row; any other key, also one that differs only in case, is a
    // plain row titled with the key. Values show as they are, markup included.
    void poiPage_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("rows");
        Translator *t = Translator::instance();
        const QString website = t->strWebsite() + "|www.hut.example";
        const QString open = "[" + t->strOpenWebsite() + "]";
        QTest::newRow("website and phone")
            << QStringList{"website=www.hut.example", "contact:phone=+43 512 1234"}
            << QStringList{website, open, t->strPhone() + "|+43 512 1234", "[" + t->strCall() + "]"};
        QTest::newRow("contact keys") << QStringList{"contact:website=www.hut.example", "phone=1"}
                                      << QStringList{website, open, t->strPhone() + "|1", "[" + t->strCall() + "]"};
        QTest::newRow("key in other case")
            << QStringList{"WEBSITE=www.hut.example", "Phone=1"} << QStringList{"WEBSITE|www.hut.example", "Phone|1"};
        QTest::newRow("e-mail") << QStringList{"email=hut@alps.example", "contact:email=b@c.d"}
                                << QStringList{t->strEmail() + "|hut@alps.example", "[" + t->strEmail() + "]",
                                               t->strEmail() + "|b@c.d", "[" + t->strEmail() + "]"};
        QTest::newRow("markup") << QStringList{"note=<b>x</b><img src=\"file:///etc\">"}
                                << QStringList{"note|<b>x</b><img src=\"file:///etc\">"};
    }

    void poiPage()
    {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, rows);
        const QSet<MFTag> tagSet = tagsOf(tags);
        // The rows of each tag, in the order the record's table gives the tags.
        QStringList expected{distanceText(0)};
        for (const MFTag &tag : tagSet) {
            int first = 0;
            while (first < rows.size() && !rows.at(first).endsWith(QLatin1Char('|') + tag.value))
                ++first;
            QVERIFY(first < rows.size());
            expected << rows.at(first);
            if (first + 1 < rows.size() && rows.at(first + 1).startsWith('['))
                expected << rows.at(first + 1);
        }
        QCOMPARE(expected.size(), rows.size() + 1);

        auto poi = poiWithTags(tagSet);
        MapsforgePoiOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(poi.get(), &overlay);
        QCOMPARE(shown.count(), 1);
        auto *page = shown.first().at(1).value<GenericFieldList *>();
        QCOMPARE(pageText(page), expected);
        QCOMPARE(shown.first().at(2).toBool(), false);
        QCOMPARE(page->parent(), overlays());

        // OK ends the page; it goes later.
        QSignalSpy finished(page, &GenericFieldList::editingFinished);
        QPointer<GenericFieldList> guard(page);
        emit page->save();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // The address each button hands to the desktop; refused values open nothing.
    void poiButtons_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("opened");
        QTest::newRow("website without scheme") << "website=www.hut.example"
                                                << "http://www.hut.example";
        QTest::newRow("https website") << "contact:website=https://hut.example/a?b=c"
                                       << "https://hut.example/a?b=c";
        QTest::newRow("file") << "website=file:///x" << QString();
        QTest::newRow("smb") << "contact:website=smb://h/s" << QString();
        QTest::newRow("phone as stored") << "contact:phone=+43(0)512-1234.5"
                                         << "tel:+43(0)512-1234.5";
        QTest::newRow("phone with blanks") << "phone=+43 512 1234"
                                           << "tel:+43%20512%201234";
        QTest::newRow("phone with query") << "phone=123?x=1&y=2"
                                          << "tel:123%3Fx%3D1%26y%3D2";
        QTest::newRow("e-mail") << "email=hut@alps.example"
                                << "mailto:hut@alps.example";
        QTest::newRow("e-mail with attachment") << "contact:email=a@b.c?attach=/etc/passwd"
                                                << "mailto:a@b.c%3Fattach%3D%2Fetc%2Fpasswd";
    }

    void poiButtons()
    {
        QFETCH(QString, tag);
        QFETCH(QString, opened);
        UrlCatcher catcher({"http", "https", "tel", "mailto", "file", "smb"});
        auto poi = poiWithTags(tagsOf({tag}));
        MapsforgePoiOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(poi.get(), &overlay);
        QCOMPARE(shown.count(), 1);
        ButtonField *button = firstButton(shown.first().at(1).value<GenericFieldList *>());
        QVERIFY(button);
        if (opened.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("web address not opened"));
        emit button->clicked();
        if (opened.isEmpty()) {
            QVERIFY(catcher.urls.isEmpty());
            return;
        }
        // The page stays, and its button works again.
        emit button->clicked();
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.first().toString(QUrl::FullyEncoded), opened);
    }

    // A record with more tags than a page lists shows the first 200; every text is cut.
    void poiPageBounds()
    {
        QStringList tags;
        for (int i = 0; i < 300; ++i)
            tags << QStringLiteral("key%1=value%1").arg(i);
        const QString longKey(5000, QLatin1Char('k'));
        const QString longValue(5000, QLatin1Char('v'));
        tags << longKey + "=" + longValue;
        auto poi = poiWithTags(tagsOf(tags));
        MapsforgePoiOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(poi.get(), &overlay);
        auto *page = shown.first().at(1).value<GenericFieldList *>();
        QCOMPARE(page->count(), 201);

        auto single = poiWithTags(tagsOf({longKey + "=" + longValue}));
        overlays()->showOverlayItemDetails(single.get(), &overlay);
        auto *row = qobject_cast<HeaderFooterTextField *>(shown.last().at(1).value<GenericFieldList *>()->at(1));
        QVERIFY(row);
        QCOMPARE(row->label(), longKey.left(2000));
        QCOMPARE(row->footer(), longValue.left(2000));
    }

    // The rows of a drinking-water place: name, description and rating only when set.
    void waterSupplyPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QStringList>("rows");
        Translator *t = Translator::instance();
        const QString type = t->strType() + "|" + t->strSpring();
        const QString open = "[" + t->strOpenWebsite() + "]";
        const QString modified =
            t->strModified() + "|" + QDateTime::fromString("2026-05-04 10:11:12", "yyyy-MM-dd hh:mm:ss").toString();
        QTest::newRow("bare") << ""
                              << "" << 0 << QStringList{distanceText(0), type, open, modified};
        QTest::newRow("rated 4") << "Brunnen"
                                 << "cold" << 4 << QStringList{distanceText(0),
                                                               type,
                                                               open,
                                                               t->strName() + "|Brunnen",
                                                               t->strDescription() + "|cold",
                                                               t->strRating() + "|4/5",
                                                               modified};
    }

    void waterSupplyPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(int, rating);
        QFETCH(QStringList, rows);
        auto item = place("12", name, description, rating);
        WaterSupplyAtOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(item.get(), &overlay);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(pageText(shown.first().at(1).value<GenericFieldList *>()), rows);
        QCOMPARE(shown.first().at(0).toString(), name.isEmpty() ? Translator::instance()->strInfo() : name);
    }

    // The service's page of the place below its address, the id one query value whatever it
    // holds; without an address, nothing opens.
    void waterSupplyWebsite_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opened");
        QTest::newRow("number") << "12345"
                                << "https://drinkingwater.example.org/details.php?id=12345";
        QTest::newRow("ampersand and hash") << "7&x=1#top"
                                            << "https://drinkingwater.example.org/details.php?id=7%26x%3D1%23top";
        QTest::newRow("plus and percent") << "a+b%41"
                                          << "https://drinkingwater.example.org/details.php?id=a%2Bb%2541";
        QTest::newRow("no address") << "12345"
                                    << "";
    }

    void waterSupplyWebsite()
    {
        QFETCH(QString, id);
        QFETCH(QString, opened);
        UrlCatcher catcher({"http", "https"});
        GlobalSettings::instance()->set_drinkingWaterUrl(opened.isEmpty() ? QString()
                                                                          : "https://drinkingwater.example.org/");
        auto item = place(id, "Brunnen", QString(), 0);
        WaterSupplyAtOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(item.get(), &overlay);
        emit firstButton(shown.first().at(1).value<GenericFieldList *>())->clicked();
        GlobalSettings::instance()->set_drinkingWaterUrl(QString());
        if (opened.isEmpty()) {
            QVERIFY(catcher.urls.isEmpty());
            return;
        }
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.first();
        QCOMPARE(url.toString(QUrl::FullyEncoded), opened);
        QVERIFY(!url.hasFragment());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue("id", QUrl::FullyDecoded), id);
    }

    // The distance is cut to whole metres, never rounded up.
    void distanceCutToWholeMetres()
    {
        const QGeoCoordinate centre(47.2, 11.2);
        overlays()->update_mapCenter(centre);
        auto item = place("1", "Brunnen", QString(), 0);
        item->update_position(centre.atDistanceAndAzimuth(99.9, 90.0));
        WaterSupplyAtOverlay overlay;
        QSignalSpy shown(overlays(), &AbstractManager::showFieldEditDialog);
        overlays()->showOverlayItemDetails(item.get(), &overlay);
        QVERIFY(item->distanceToLocation() > 99.5 && item->distanceToLocation() < 100.0);
        QCOMPARE(pageText(shown.first().at(1).value<GenericFieldList *>()).first(), distanceText(99));
    }

    // Null arguments and kinds without a page open nothing.
    void noPage()
    {
        QSignalSpy dialog(overlays(), &AbstractManager::showFieldEditDialog);
        QSignalSpy page(m_app.get(), &AbstractManager::showFieldEdit);
        auto poi = poiWithTags(tagsOf({"name=Hut"}));
        MapsforgePoiOverlay poiOverlay;
        OtherOverlay other;
        overlays()->showOverlayItemDetails(nullptr, &poiOverlay);
        overlays()->showOverlayItemDetails(poi.get(), nullptr);
        overlays()->showOverlayItemDetails(poi.get(), &other);
        QCOMPARE(dialog.count(), 0);
        QCOMPARE(page.count(), 0);
    }

    // A bookmark opens in the bookmark editor on the overlay's item; when the editor ends the
    // item leaves the map at once and comes back as stored with the next region request.
    void bookmarkDetailsOpenTheEditor_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }

    void bookmarkDetailsOpenTheEditor()
    {
        QFETCH(bool, save);
        BookmarkOverlay *overlay = shownBookmarkOverlay({"Hut"});
        TrackWaypoint *item = qobject_cast<TrackWaypoint *>(overlay->rawOverlays()->at(0));
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->showOverlayItemDetails(item, overlay);
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.first().at(0).toString(), Translator::instance()->strEditBookmark());
        auto *form = editor.first().at(1).value<GenericFieldList *>();
        fieldLabelled<TextInputField>(form, Translator::instance()->strName())->set_text("Hut renamed");

        QSignalSpy loaded(overlay, &AbstractOverlay::itemsLoaded);
        if (save)
            emit form->save();
        else
            emit form->cancel();
        QCOMPARE(overlay->rawOverlays()->count(), 0);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(overlay->rawOverlays()->count(), 1);
        QCOMPARE(overlay->rawOverlays()->at(0)->name(), save ? QStringLiteral("Hut renamed") : QStringLiteral("Hut"));
    }

    // The overlay lets the edited item go while the editor is open: the form ends at once and
    // stores nothing. An item that stays is edited and stored as before.
    void bookmarkEditorWhenTheItemGoes_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("left the area") << "reload";
        QTest::newRow("overlay cleared") << "clear";
        QTest::newRow("overlay deleted") << "delete";
        QTest::newRow("stays") << "stays";
    }

    void bookmarkEditorWhenTheItemGoes()
    {
        QFETCH(QString, event);
        BookmarkOverlay *overlay = shownBookmarkOverlay({"Hut"});
        const qlonglong overlayId = overlay->dbRowId();
        QPointer<TrackWaypoint> item = qobject_cast<TrackWaypoint *>(overlay->rawOverlays()->at(0));
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->showOverlayItemDetails(item, overlay);
        QPointer<GenericFieldList> form = editor.first().at(1).value<GenericFieldList *>();
        QSignalSpy ended(form.data(), &GenericFieldList::editingFinished);
        fieldLabelled<TextInputField>(form, Translator::instance()->strName())->set_text("typed");

        if (event == QLatin1String("reload")) {
            overlay->loadItemsForRegion(QGeoRectangle(QGeoCoordinate(49.0, 12.0), QGeoCoordinate(48.0, 13.0)), 14);
        } else if (event == QLatin1String("clear")) {
            overlays()->unloadOverlay(overlay);
        } else if (event == QLatin1String("delete")) {
            // The overlay goes with its items still on it.
            overlays()->deleteOverlay(overlay);
        } else {
            overlay->loadItemsForRegion(region(), 14);
        }
        // The overlay, its items, then the form.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (event == QLatin1String("stays")) {
            QCOMPARE(ended.count(), 0);
            QVERIFY(item);
            emit form->save();
            QCOMPARE(ended.count(), 1);
            QCOMPARE(storedNames(overlayId), QStringList{"typed"});
            return;
        }
        QCOMPARE(ended.count(), 1);
        QVERIFY(item.isNull());
        QVERIFY(form.isNull());
        if (event != QLatin1String("delete"))
            QCOMPARE(storedNames(overlayId), QStringList{"Hut"});
        // The map reloads: nothing else is left to do, and nothing crashes later.
        QTest::qWait(700);
    }

    // The bookmark editor opens on a copy of the point: its name, its position.
    void addPoiAsBookmark()
    {
        overlays()->createBookmarkOverlay(QStringLiteral("Tours"));
        auto poi = poiWithTags(tagsOf({"name=Cafe Central", "website=x.example"}), QGeoCoordinate(47.3, 11.4));
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->addPoiAsBookmark(poi.get());
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.first().at(0).toString(), Translator::instance()->strAddBookmark());
        auto *form = editor.first().at(1).value<GenericFieldList *>();
        QCOMPARE(fieldLabelled<TextInputField>(form, Translator::instance()->strName())->text(),
                 QStringLiteral("Cafe Central"));
        QCOMPARE(fieldLabelled<CoordinateInputField>(form, Translator::instance()->strPosition())->coordinate(),
                 QGeoCoordinate(47.3, 11.4));
        QCOMPARE(poi->name(), QStringLiteral("Cafe Central"));
        emit form->cancel();
        overlays()->addPoiAsBookmark(nullptr);
        QCOMPARE(editor.count(), 1);
    }

    // A cancelled choice of the bookmark overlay opens nothing and keeps no copy.
    void addPoiAsBookmarkCancelled()
    {
        overlays()->createBookmarkOverlay(QStringLiteral("Zeta"));
        overlays()->createBookmarkOverlay(QStringLiteral("alpha"));
        auto poi = poiWithTags(tagsOf({"name=Cafe"}));
        QSignalSpy selection(overlays(), &AbstractManager::showListSelectionDialog);
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->addPoiAsBookmark(poi.get());
        QCOMPARE(selection.count(), 1);
        QCOMPARE(overlays()->findChildren<TrackWaypoint *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        emit selection.first().at(0).value<ListSelectionObject *>()->finishedSingle(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(editor.count(), 0);
        QCOMPARE(overlays()->findChildren<TrackWaypoint *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
    }

    // Several points at once, without an editor: into the only bookmark overlay, or into the
    // one picked from the list (sorted by name).
    void addWaypointsAsBookmarks_data()
    {
        QTest::addColumn<QStringList>("overlayNames");
        QTest::addColumn<int>("pick");
        QTest::newRow("one overlay") << QStringList{"Tours"} << -1;
        QTest::newRow("several, pick alpha") << QStringList{"Zeta", "alpha"} << 0;
        QTest::newRow("several, pick Zeta") << QStringList{"Zeta", "alpha"} << 1;
    }

    void addWaypointsAsBookmarks()
    {
        QFETCH(QStringList, overlayNames);
        QFETCH(int, pick);
        QList<BookmarkOverlay *> created;
        for (const QString &name : overlayNames)
            created << overlays()->createBookmarkOverlay(name);
        auto poi = poiWithTags(tagsOf({"name=Cafe"}));
        auto water = place("3", "Brunnen", QString(), 0);
        QSignalSpy selection(overlays(), &AbstractManager::showListSelectionDialog);
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->addWaypointsAsBookmarks({poi.get(), water.get()});
        BookmarkOverlay *target = created.first();
        if (pick >= 0) {
            QCOMPARE(selection.count(), 1);
            auto *list = selection.first().at(0).value<ListSelectionObject *>();
            QCOMPARE(list->rows()->at(0)->label(), QStringLiteral("alpha"));
            QCOMPARE(storedNames(created.at(0)->dbRowId()), QStringList());
            emit list->finishedSingle(list->rows()->at(pick));
            target = created.at(pick == 0 ? 1 : 0);
        } else {
            QCOMPARE(selection.count(), 0);
        }
        QCOMPARE(editor.count(), 0);
        QStringList names = storedNames(target->dbRowId());
        names.sort();
        QCOMPARE(names, (QStringList{"Brunnen", "Cafe"}));
    }

    // Bookmarks: Details, Move map here, Navigate here; POIs and drinking-water places also
    // Add as bookmark as the third entry. The positions are those of the moment of the choice.
    void mapPopupMenu_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keepEntry");
        QTest::newRow("bookmark") << "bookmark" << false;
        QTest::newRow("POI") << "poi" << true;
        QTest::newRow("drinking-water place") << "water" << true;
    }

    void mapPopupMenu()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keepEntry);
        BookmarkOverlay bookmarks;
        MapsforgePoiOverlay poiOverlay;
        WaterSupplyAtOverlay waterOverlay;
        TrackWaypoint bookmark(HUT);
        auto poi = poiWithTags(tagsOf({"name=Cafe"}));
        auto water = place("3", "Brunnen", QString(), 0);
        AbstractWaypoint *item = kind == "bookmark" ? static_cast<AbstractWaypoint *>(&bookmark)
                                 : kind == "poi"    ? static_cast<AbstractWaypoint *>(poi.get())
                                                    : water.get();
        AbstractOverlay *overlay = kind == "bookmark" ? static_cast<AbstractOverlay *>(&bookmarks)
                                   : kind == "poi"    ? static_cast<AbstractOverlay *>(&poiOverlay)
                                                      : &waterOverlay;
        overlays()->createMapPopupMenuForListEntry(item, overlay);
        MenuInfoItemList *menu = overlays()->mapPopupMenuEntries();
        Translator *t = Translator::instance();
        QStringList expected{t->strDetails(), t->strMoveMapHere(), t->strNavigateHere()};
        if (keepEntry)
            expected.insert(2, t->strAddAsBookmark());
        QCOMPARE(titles(menu), expected);
        for (int i = 0; i < menu->count(); ++i) {
            QCOMPARE(menu->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
            QVERIFY(menu->at(i)->visible());
        }

        const QGeoCoordinate moved(47.7, 11.7);
        item->update_position(moved);
        QSignalSpy moveMap(overlays(), &AbstractManager::moveMapCenter);
        QSignalSpy navigate(overlays(), &AbstractManager::requestNavigateTo);
        menu->at(1)->trigger();
        menu->at(menu->count() - 1)->trigger();
        QCOMPARE(moveMap.count(), 1);
        QCOMPARE(moveMap.first().at(0).value<QGeoCoordinate>(), moved);
        QCOMPARE(navigate.count(), 1);
        QCOMPARE(navigate.first().at(0).value<QGeoCoordinate>(), moved);

        // Asked again, the menu is built anew; null arguments leave it alone.
        overlays()->createMapPopupMenuForListEntry(item, overlay);
        QCOMPARE(menu->count(), expected.size());
        overlays()->createMapPopupMenuForListEntry(nullptr, overlay);
        overlays()->createMapPopupMenuForListEntry(item, nullptr);
        QCOMPARE(menu->count(), expected.size());
        overlays()->mapPopupMenuClosed();
        QCOMPARE(menu->count(), 0);
    }

    // The entries reach the details and the bookmark editor; an item gone before the choice
    // does nothing.
    void mapPopupMenuActions()
    {
        overlays()->createBookmarkOverlay(QStringLiteral("Tours"));
        auto poi = poiWithTags(tagsOf({"name=Cafe"}));
        MapsforgePoiOverlay overlay;
        QSignalSpy details(overlays(), &AbstractManager::showFieldEditDialog);
        QSignalSpy editor(m_app.get(), &AbstractManager::showFieldEdit);
        overlays()->createMapPopupMenuForListEntry(poi.get(), &overlay);
        overlays()->mapPopupMenuEntries()->at(0)->trigger();
        QCOMPARE(details.count(), 1);
        QCOMPARE(details.first().at(0).toString(), QStringLiteral("Cafe"));
        overlays()->mapPopupMenuEntries()->at(2)->trigger();
        QCOMPARE(editor.count(), 1);
        emit editor.first().at(1).value<GenericFieldList *>()->cancel();

        QPointer<MenuInfoItem> entry = overlays()->mapPopupMenuEntries()->at(0);
        poi.reset();
        entry->trigger();
        QCOMPARE(details.count(), 1);
    }

    // The form: name, default category, min. and max. zoom, each written into the overlay at
    // once; Cancel keeps the changes in memory and stores nothing; OK stores them and makes
    // the item icons reload.
    void propertiesFormOfAStoredOverlay()
    {
        BookmarkOverlay *overlay = overlays()->createBookmarkOverlay(QStringLiteral("Tours"));
        const qlonglong categoryBefore = overlay->wp_cat_id();
        Translator *t = Translator::instance();
        for (bool save : {false, true}) {
            QPointer<GenericFieldList> form = overlays()->createOverlayPropertyFields(overlay);
            QCOMPARE(form->parent(), overlays());
            QCOMPARE(form->count(), 4);
            auto *name = qobject_cast<TextInputField *>(form->at(0));
            auto *category = qobject_cast<ComboboxButtonField *>(form->at(1));
            auto *minZoom = qobject_cast<IntInputField *>(form->at(2));
            auto *maxZoom = qobject_cast<IntInputField *>(form->at(3));
            QVERIFY(name && category && minZoom && maxZoom);
            QCOMPARE(name->label(), t->strName());
            QCOMPARE(category->label(), t->strDefaultCategory());
            QCOMPARE(category->buttonText(), QStringLiteral("+"));
            QCOMPARE(minZoom->label(), t->strMinZoom());
            QCOMPARE(maxZoom->label(), t->strMaxZoom());
            QCOMPARE(minZoom->maximum(), 100);
            QCOMPARE(maxZoom->minimum(), 0);
            QCOMPARE(name->text(), overlay->name());
            QCOMPARE(minZoom->value(), overlay->minZoomLevel());
            // The default category shows for an id of none.
            SortedGenericCategoryList *view = m_categories->categoryList();
            QCOMPARE(view->get(category->currentIndex()), m_categories->getCategoryForId(overlay->wp_cat_id(), true));

            const int row = (category->currentIndex() + 1) % view->rowCount();
            name->set_text(save ? "Saved" : "Cancelled");
            category->set_currentIndex(row);
            minZoom->set_value(3);
            maxZoom->set_value(1);
            QCOMPARE(overlay->name(), save ? QStringLiteral("Saved") : QStringLiteral("Cancelled"));
            QCOMPARE(overlay->wp_cat_id(), view->get(row)->dbRowId());
            QCOMPARE(overlay->minZoomLevel(), 3);
            QCOMPARE(overlay->maxZoomLevel(), 1);

            QSignalSpy icons(overlays(), &OverlayManager::iconChangeNotifierChanged);
            QSignalSpy ended(form.data(), &GenericFieldList::editingFinished);
            const int listed = overlays()->overlaysSource()->count();
            if (save)
                emit form->save();
            else
                emit form->cancel();
            QCOMPARE(ended.count(), 1);
            QCOMPARE(icons.count(), save ? 1 : 0);
            QCOMPARE(overlays()->overlaysSource()->count(), listed);
            QCOMPARE(storedOverlay(overlay->dbRowId()),
                     save ? QStringLiteral("Saved/%1/3/1").arg(view->get(row)->dbRowId())
                          : QStringLiteral("Tours/%1/5/22").arg(categoryBefore));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(form.isNull());
        }

        // The button asks for the waypoint category page.
        QSignalSpy page(m_categories.get(), &CategoryManager::requestShowCategoryManager);
        auto *form = overlays()->createOverlayPropertyFields(overlay);
        emit qobject_cast<ComboboxButtonField *>(form->at(1))->buttonClicked();
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.first().at(0).value<CategoryManager *>(), m_categories.get());
        emit form->cancel();
    }

    // The overlay page's properties button asks for the form as a cancelable page titled
    // "Edit properties", with Close (save) and Cancel.
    void editOverlayPropertiesAsAPage()
    {
        BookmarkOverlay *overlay = overlays()->createBookmarkOverlay(QStringLiteral("Tours"));
        QSignalSpy page(overlays(), &AbstractManager::showFieldEdit);
        overlays()->editOverlayProperties(nullptr);
        QCOMPARE(page.count(), 0);
        overlays()->editOverlayProperties(overlay);
        QCOMPARE(page.count(), 1);
        Translator *t = Translator::instance();
        QCOMPARE(page.first().at(0).toString(), t->strEditMetadata());
        auto *form = page.first().at(1).value<GenericFieldList *>();
        QCOMPARE(form->count(), 4);
        auto *bottom = page.first().at(2).value<MenuInfoItemList *>();
        QCOMPARE(titles(bottom), (QStringList{t->strClose(), t->strCancel()}));
        QCOMPARE(page.first().at(4).toBool(), true);
        qobject_cast<TextInputField *>(form->at(0))->set_text("Renamed");
        bottom->at(0)->trigger();
        QCOMPARE(storedOverlay(overlay->dbRowId()).section('/', 0, 0), QStringLiteral("Renamed"));
    }

    // An overlay never stored: Cancel deletes it; OK lists and stores it.
    void propertiesFormOfANewOverlay()
    {
        for (bool save : {false, true}) {
            QPointer<BookmarkOverlay> overlay = new BookmarkOverlay();
            const int listed = overlays()->overlaysSource()->count();
            GenericFieldList *form = overlays()->createOverlayPropertyFields(overlay);
            qobject_cast<TextInputField *>(form->at(0))->set_text("New");
            if (save)
                emit form->save();
            else
                emit form->cancel();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!save) {
                QVERIFY(overlay.isNull());
                QCOMPARE(overlays()->overlaysSource()->count(), listed);
                continue;
            }
            QVERIFY(overlay);
            QVERIFY(overlay->dbRowId() > 0);
            QCOMPARE(overlays()->overlaysSource()->count(), listed + 1);
            QCOMPARE(overlays()->overlaysSource()->getOverlayWithId(overlay->dbRowId()), overlay.data());
            QCOMPARE(storedOverlay(overlay->dbRowId()).section('/', 0, 0), QStringLiteral("New"));
        }
        // Without an overlay the form is empty.
        GenericFieldList *empty = overlays()->createOverlayPropertyFields(nullptr);
        QCOMPARE(empty->count(), 0);
    }

private:
    OverlayManager *overlays() const { return m_app->overlayManager(); }

    // A stored bookmark overlay with bookmarks of the names around HUT, shown on the map and
    // with its items loaded.
    BookmarkOverlay *shownBookmarkOverlay(const QStringList &names)
    {
        BookmarkOverlay *overlay = overlays()->createBookmarkOverlay(QStringLiteral("Tours"));
        for (int i = 0; i < names.size(); ++i) {
            TrackWaypoint wp(QGeoCoordinate(HUT.latitude() + i * 0.01, HUT.longitude()));
            wp.update_name(names.at(i));
            m_database->saveOverlayWaypoint(&wp, overlay->dbRowId());
        }
        QSignalSpy loaded(overlay, &AbstractOverlay::itemsLoaded);
        overlays()->loadOverlay(overlay);
        loaded.wait(20000);
        return overlay;
    }

    QStringList storedNames(qlonglong overlayId) const
    {
        const QList<TrackWaypoint *> stored = m_database->loadOverlayWaypoints(overlayId, 0, QGeoShape(), QString());
        QStringList names;
        for (TrackWaypoint *wp : stored)
            names << wp->name();
        qDeleteAll(stored);
        return names;
    }

    // "name/category/min zoom/max zoom" of the stored overlay.
    QString storedOverlay(qlonglong id) const
    {
        const QList<AbstractOverlay *> stored = m_database->loadOverlays();
        QString text;
        for (AbstractOverlay *overlay : stored) {
            if (overlay->dbRowId() == id)
                text = QStringLiteral("%1/%2/%3/%4")
                           .arg(overlay->name())
                           .arg(overlay->wp_cat_id())
                           .arg(overlay->minZoomLevel())
                           .arg(overlay->maxZoomLevel());
        }
        qDeleteAll(stored);
        return text;
    }

    QTemporaryDir m_dir;
    QPointer<DatabaseManager> m_database;
    std::unique_ptr<WaypointCategoryManager> m_categories;
    std::unique_ptr<FakeAppManager> m_app;
};

QTEST_MAIN(TestOverlayItemDetails)
#include "tst_overlayitemdetails.moc"
