// The route search manager: the mode with its markers and straight preview, the top menu's
// visibility rules, a search against the loopback server, the answer handling, accepting a
// route through the naming dialog, the provider choice and the options form.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/textinputobject.h"
#include "polylineencoder.h"
#include "routesearchtestsupport.h"
#include "search/abstractsearchproviderlist.h"
#include "search/routesearchmanager.h"
#include "search/routesearchmarker.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "settings/units/unithandler.h"
#include "support/fakehttpserver.h"
#include "ui/fontawesomesymbols.h"
#include "ui/comboboxfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "waypoints/abstractwaypointlist.h"

namespace {

enum Entry {
    E_Add,
    E_Delete,
    E_SearchRoute,
    E_Options,
    E_Cancel,
    E_Ok
};

const QGeoCoordinate A(47.1, 8.1);
const QGeoCoordinate B(47.2, 8.2);
const QGeoCoordinate C(47.3, 8.3);

QList<QGeoCoordinate> coordinates(const RouteSearchManager &manager)
{
    return manager.routePath().path();
}

QList<QGeoCoordinate> markerPositions(const RouteSearchManager &manager)
{
    QList<QGeoCoordinate> positions;
    for (int i = 0; i < manager.waypoints()->count(); ++i)
        positions << manager.waypoints()->at(i)->position();
    return positions;
}

QList<bool> visibility(const RouteSearchManager &manager)
{
    QList<bool> visible;
    for (int i = 0; i < manager.topMenus()->count(); ++i)
        visible << manager.topMenus()->at(i)->visible();
    return visible;
}

// What the options form request carried.
struct FormRequest {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottomMenus;
    MenuInfoItemList *topMenus = nullptr;
    bool cancelable = true;
    int count = 0;
};

} // namespace

class TestRouteSearchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        initRouteSearchTest(m_server.url("/"));
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<QList<AbstractWaypoint *>>();
    }

    void init()
    {
        GlobalSettings::instance()->routeSearchPluginsDataRef().clear();
        GlobalSettings::instance()->update_lastRouteSearchProviderId(0);
        m_server.clearRequests();
        m_manager = std::make_unique<RouteSearchManager>();
        m_manager->set_referencePosition(A);
    }

    void cleanup()
    {
        m_manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs first: the two providers of the first activation in this process take -2 and -3.
    void providersOfTheFirstActivation()
    {
        RouteSearchManager &manager = *m_manager;
        QCOMPARE(manager.providersSource()->count(), 0);
        QCOMPARE(manager.sortedProviderIndex(), -1);
        QSignalSpy index(&manager, &RouteSearchManager::sortedProviderIndexChanged);
        manager.update_isRouteSearchActive(true);

        QCOMPARE(manager.providersSource()->count(), 2);
        QCOMPARE(manager.providersSource()->at(0)->name(), QStringLiteral("OSRM"));
        QCOMPARE(manager.providersSource()->at(0)->getProviderId(), qlonglong(-2));
        QCOMPARE(manager.providersSource()->at(1)->name(), QStringLiteral("MapQuest"));
        QCOMPARE(manager.providersSource()->at(1)->getProviderId(), qlonglong(-3));
        QCOMPARE(manager.providers()->get(0)->name(), QStringLiteral("MapQuest"));
        // The stored id 0 matches no provider: MapQuest is chosen and stored.
        QCOMPARE(manager.sortedProviderIndex(), 0);
        QCOMPARE(index.count(), 1);
        QCOMPARE(GlobalSettings::instance()->lastRouteSearchProviderId(), qlonglong(-3));
    }

    void storedProviderIsSelected()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        const qlonglong osrmId = manager.providersSource()->at(0)->getProviderId();
        RouteSearchManager second;
        GlobalSettings::instance()->update_lastRouteSearchProviderId(osrmId - 2);
        second.update_isRouteSearchActive(true);
        QCOMPARE(second.providers()->get(second.sortedProviderIndex())->name(), QStringLiteral("OSRM"));
        QCOMPARE(GlobalSettings::instance()->lastRouteSearchProviderId(), osrmId - 2);
    }

    void topMenu()
    {
        RouteSearchManager &manager = *m_manager;
        const Translator *texts = Translator::instance();
        FontAwesomeSymbols *glyphs = FontAwesomeSymbols::instance();
        const QStringList titles{texts->strAdd(),     texts->strDelete(), texts->strSearchRoute(),
                                 texts->strOptions(), texts->strCancel(), texts->strOk()};
        const QStringList icons{glyphs->fa_plus(), glyphs->fa_minus(), glyphs->fa_search(),
                                glyphs->fa_cogs(), glyphs->fa_trash(), glyphs->fa_check()};
        QCOMPARE(manager.topMenus()->count(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(manager.topMenus()->at(i)->title(), titles.at(i));
            QCOMPARE(manager.topMenus()->at(i)->icon(), icons.at(i));
            QCOMPARE(manager.topMenus()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
        }
        QCOMPARE(visibility(manager), QList<bool>({true, false, false, true, true, false}));
    }

    void modeOnAndOff()
    {
        RouteSearchManager &manager = *m_manager;
        QSignalSpy path(&manager, &RouteSearchManager::routePathChanged);
        manager.update_isRouteSearchActive(true);
        QCOMPARE(markerPositions(manager), QList<QGeoCoordinate>{A});
        QCOMPARE(coordinates(manager), QList<QGeoCoordinate>{A});
        QCOMPARE(path.count(), 0);
        QCOMPARE(visibility(manager), QList<bool>({true, true, false, true, true, false}));
        auto *marker = qobject_cast<RouteSearchMarker *>(manager.waypoints()->at(0));
        QVERIFY(marker);
        QCOMPARE(marker->waypointType(), AbstractWaypoint::WP_SearchResult);
        QVERIFY(marker->moveable());
        QVERIFY(marker->name().isEmpty());

        manager.set_referencePosition(B);
        manager.topMenus()->at(E_Add)->trigger();
        QCOMPARE(markerPositions(manager), QList<QGeoCoordinate>({A, B}));
        QCOMPARE(coordinates(manager), QList<QGeoCoordinate>({A, B}));
        QCOMPARE(visibility(manager), QList<bool>({true, true, true, true, true, false}));
        manager.topMenus()->at(E_Delete)->trigger();
        QCOMPARE(markerPositions(manager), QList<QGeoCoordinate>{A});
        QCOMPARE(visibility(manager), QList<bool>({true, true, false, true, true, false}));

        // Cancel ends the mode; on again there are no second providers and no Ok.
        const QPointer<AbstractWaypoint> first = manager.waypoints()->at(0);
        manager.topMenus()->at(E_Cancel)->trigger();
        QVERIFY(!manager.isRouteSearchActive());
        QCOMPARE(manager.waypoints()->count(), 0);
        QCOMPARE(manager.routePath().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        manager.update_isRouteSearchActive(true);
        QCOMPARE(manager.providersSource()->count(), 2);
        QCOMPARE(markerPositions(manager), QList<QGeoCoordinate>{B});
        QCOMPARE(visibility(manager), QList<bool>({true, true, false, true, true, false}));

        manager.topMenus()->at(E_Delete)->trigger();
        manager.topMenus()->at(E_Delete)->trigger();
        QCOMPARE(manager.waypoints()->count(), 0);
        QCOMPARE(manager.routePath().size(), 0);
        QCOMPARE(visibility(manager), QList<bool>({true, false, false, true, true, false}));
    }

    void searchAgainstServer()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        manager.set_referencePosition(B);
        manager.topMenus()->at(E_Add)->trigger();
        const int osrmRow = manager.providers()->indexOf(manager.providersSource()->at(0));
        manager.set_sortedProviderIndex(osrmRow);
        const QList<QGeoCoordinate> route{A, QGeoCoordinate(47.15, 8.12), B};
        m_server.setResponse(
            "/osrm/route/v1/driving/8.100000,47.100000;8.200000,47.200000",
            FakeHttpResponse::ok(
                QJsonDocument(QJsonObject{{"routes", QJsonArray{QJsonObject{
                                                         {"geometry", QString::fromLatin1(encodePolyline6(route))}}}}})
                    .toJson(QJsonDocument::Compact),
                "application/json"));
        QList<QVariantList> toasts;
        connect(&manager, &AbstractManager::showToast, this, [&toasts](const QString &text, bool alternative, int ms) {
            toasts << QVariantList{text, alternative, ms};
        });
        int progress = 0;
        connect(&manager, &AbstractManager::showProgressDialog, this, [&progress] { ++progress; });

        manager.topMenus()->at(E_SearchRoute)->trigger();
        QCOMPARE(GlobalSettings::instance()->lastRouteSearchProviderId(),
                 manager.providersSource()->at(0)->getProviderId());
        QVERIFY(QTest::qWaitFor([&] { return manager.routeAvailable(); }, 10000));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(progress, 1);
        QCOMPARE(coordinates(manager).size(), 3);
        QVERIFY(coordinates(manager).at(1).distanceTo(route.at(1)) < 0.5);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(1).toBool(), false);
        QCOMPARE(toasts.at(0).at(2).toInt(), 3000);
        QVERIFY(manager.topMenus()->at(E_Ok)->visible());
    }

    void answerHandling()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        AbstractOnlineRouteSearchProvider *provider =
            qobject_cast<AbstractOnlineRouteSearchProvider *>(manager.providersSource()->at(1));
        QList<QVariantList> toasts;
        connect(&manager, &AbstractManager::showToast, this, [&toasts](const QString &text, bool alternative, int ms) {
            toasts << QVariantList{text, alternative, ms};
        });

        // An empty answer keeps the straight preview.
        emit provider->searchFinished(QGeoPath(), {});
        QVERIFY(!manager.routeAvailable());
        QCOMPARE(coordinates(manager), QList<QGeoCoordinate>{A});
        QVERIFY(toasts.isEmpty());

        // 12.9 m is announced as 12 m for three seconds.
        const QGeoCoordinate end = A.atDistanceAndAzimuth(12.9, 90);
        RoutingInstruction instruction;
        emit provider->searchFinished(QGeoPath({A, end}), {instruction});
        QVERIFY(manager.routeAvailable());
        QCOMPARE(coordinates(manager), QList<QGeoCoordinate>({A, end}));
        QCOMPARE(manager.routingInstructions().size(), 1);
        QCOMPARE(toasts,
                 QList<QVariantList>{QVariantList({UnitHandler::instance()->getScaleTextFromMeters(12), false, 3000})});
    }

    void editDiscardsRoute_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QList<QGeoCoordinate>>("expected");
        QTest::newRow("move") << 0 << QList<QGeoCoordinate>({A, C});
        QTest::newRow("add") << 1 << QList<QGeoCoordinate>({A, B, C});
        QTest::newRow("delete last") << 2 << QList<QGeoCoordinate>({A});
        QTest::newRow("delete first from its pop-up") << 3 << QList<QGeoCoordinate>({B});
    }

    void editDiscardsRoute()
    {
        QFETCH(int, edit);
        QFETCH(QList<QGeoCoordinate>, expected);
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        manager.set_referencePosition(B);
        manager.topMenus()->at(E_Add)->trigger();
        emit qobject_cast<AbstractOnlineRouteSearchProvider *>(manager.providersSource()->at(0))
            ->searchFinished(QGeoPath({A, QGeoCoordinate(47.0, 8.0), B}), {});
        QVERIFY(manager.routeAvailable());
        QVERIFY(manager.topMenus()->at(E_Ok)->visible());

        QSignalSpy available(&manager, &RouteSearchManager::routeAvailableChanged);
        manager.set_referencePosition(C);
        switch (edit) {
        case 0: {
            AbstractWaypoint *second = manager.waypoints()->at(1);
            QSignalSpy moved(second, &AbstractWaypoint::positionChanged);
            manager.updateWaypointPosition(second, C);
            QCOMPARE(moved.count(), 1);
            break;
        }
        case 1:
            manager.topMenus()->at(E_Add)->trigger();
            break;
        case 2:
            manager.topMenus()->at(E_Delete)->trigger();
            break;
        default: {
            manager.createMapPopupMenuForListEntry(manager.waypoints()->at(0));
            QCOMPARE(manager.mapPopupMenuEntries()->count(), 1);
            MenuInfoItem *remove = manager.mapPopupMenuEntries()->at(0);
            QCOMPARE(remove->title(), Translator::instance()->strDelete());
            QCOMPARE(remove->icon(), FontAwesomeSymbols::instance()->fa_trash());
            QVERIFY(remove->visible());
            remove->trigger();
            manager.mapPopupMenuClosed();
            QCOMPARE(manager.mapPopupMenuEntries()->count(), 0);
            break;
        }
        }
        QVERIFY(!manager.routeAvailable());
        QCOMPARE(available.count(), 1);
        QVERIFY(!manager.topMenus()->at(E_Ok)->visible());
        QCOMPARE(coordinates(manager), expected);
        QCOMPARE(markerPositions(manager), expected);
    }

    void acceptRoute()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        manager.set_referencePosition(B);
        manager.topMenus()->at(E_Add)->trigger();
        auto *provider = qobject_cast<AbstractOnlineRouteSearchProvider *>(manager.providersSource()->at(0));
        RoutingInstruction first;
        first.setText(QStringLiteral("Turn left"));
        const QGeoPath route({A, C, B});
        emit provider->searchFinished(QGeoPath({A, B}), {});
        emit provider->searchFinished(route, {first, RoutingInstruction()});

        QList<QPointer<TextInputObject>> inputs;
        connect(&manager, &AbstractManager::showTextInputDialog, this,
                [&inputs](TextInputObject *input) { inputs << input; });
        QSignalSpy accepted(&manager, &RouteSearchManager::addAndLoadRoute);
        QList<QPointer<AbstractWaypoint>> handed;
        QList<QGeoCoordinate> handedPositions;
        connect(&manager, &RouteSearchManager::addAndLoadRoute, this,
                [&](const QGeoPath &, const QList<AbstractWaypoint *> &waypoints) {
                    for (AbstractWaypoint *wp : waypoints) {
                        handed << wp;
                        handedPositions << wp->position();
                    }
                });

        // Cancel keeps the route and the mode.
        manager.topMenus()->at(E_Ok)->trigger();
        QCOMPARE(inputs.size(), 1);
        QCOMPARE(inputs.at(0)->title(), Translator::instance()->strRoute());
        QCOMPARE(inputs.at(0)->message(), Translator::instance()->strName());
        emit inputs.at(0)->finished(QuestionObject::R_Cancel, QStringLiteral("ignored"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!inputs.at(0));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(manager.isRouteSearchActive());
        QVERIFY(manager.routeAvailable());

        // OK hands the route over and ends the mode.
        manager.topMenus()->at(E_Ok)->trigger();
        QCOMPARE(inputs.size(), 2);
        emit inputs.at(1)->finished(QuestionObject::R_Ok, QStringLiteral("Über den Pass"));
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.at(0).at(0).value<QGeoPath>(), route);
        QCOMPARE(handedPositions, QList<QGeoCoordinate>({A, B}));
        QCOMPARE(accepted.at(0).at(2).toString(), QStringLiteral("Über den Pass"));
        const auto instructions = accepted.at(0).at(3).value<QList<RoutingInstruction>>();
        QCOMPARE(instructions.size(), 2);
        QCOMPARE(instructions.at(0).text(), QStringLiteral("Turn left"));
        QVERIFY(!manager.isRouteSearchActive());
        QVERIFY(!manager.routeAvailable());
        QCOMPARE(manager.waypoints()->count(), 0);
        QCOMPARE(manager.routePath().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!inputs.at(1));
        QVERIFY(!handed.at(0) && !handed.at(1));
        QCOMPARE(manager.routingInstructions().size(), 2);
    }

    void defaultRouteName()
    {
        RouteSearchManager &manager = *m_manager;
        QPointer<TextInputObject> input;
        connect(&manager, &AbstractManager::showTextInputDialog, this,
                [&input](TextInputObject *shown) { input = shown; });
        const QDateTime before = QDateTime::currentDateTime();
        manager.topMenus()->at(E_Ok)->trigger();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(input);
        const QLocale locale = QLocale::system();
        QVERIFY2(input->inputText() == "Route " + locale.toString(before, QLocale::ShortFormat)
                     || input->inputText() == "Route " + locale.toString(after, QLocale::ShortFormat),
                 qPrintable(input->inputText()));
        if (locale.language() == QLocale::English && locale.country() == QLocale::UnitedStates)
            QVERIFY2(QRegularExpression("^Route \\d{1,2}/\\d{1,2}/\\d{2} \\d{1,2}:\\d{2} [AP]M$")
                         .match(input->inputText())
                         .hasMatch(),
                     qPrintable(input->inputText()));
        emit input->finished(QuestionObject::R_Ok, QString());
    }

    void optionsForm()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        AbstractOnlineRouteSearchProvider *osrm =
            qobject_cast<AbstractOnlineRouteSearchProvider *>(manager.providersSource()->at(0));
        AbstractOnlineRouteSearchProvider *mapQuest =
            qobject_cast<AbstractOnlineRouteSearchProvider *>(manager.providersSource()->at(1));
        FormRequest form;
        connect(
            &manager, &AbstractManager::showFieldEdit, this,
            [&form](const QString &title, GenericFieldList *fields, MenuInfoItemList *bottom, MenuInfoItemList *top,
                    bool cancelable) { form = FormRequest{title, fields, bottom, top, cancelable, form.count + 1}; });
        manager.topMenus()->at(E_Options)->trigger();
        QCOMPARE(form.count, 1);
        QCOMPARE(form.title, Translator::instance()->strOptions());
        QVERIFY(!form.topMenus);
        QVERIFY(!form.cancelable);
        QVERIFY(form.bottomMenus);
        QCOMPARE(form.bottomMenus->count(), 1);
        QCOMPARE(form.bottomMenus->at(0)->title(), Translator::instance()->strClose());

        GenericFieldList *fields = form.fields;
        GenericFieldList mapQuestFields;
        mapQuest->fillOptionFields(&mapQuestFields);
        QCOMPARE(fields->count(), 1 + mapQuestFields.count());
        QPointer<ComboBoxField> choice = qobject_cast<ComboBoxField *>(fields->at(0));
        QVERIFY(choice);
        QCOMPARE(choice->label(), Translator::instance()->strProvider());
        QCOMPARE(choice->rows()->count(), 2);
        QCOMPARE(choice->rows()->at(0)->label(), QStringLiteral("MapQuest"));
        QCOMPARE(choice->rows()->at(0)->value().toLongLong(), mapQuest->getProviderId());
        QCOMPARE(choice->rows()->at(1)->label(), QStringLiteral("OSRM"));
        QCOMPARE(choice->rows()->at(1)->value().toLongLong(), osrm->getProviderId());
        QCOMPARE(choice->currentIndex(), 0);

        // Switching rebuilds the form around the same provider field.
        QStringList order;
        connect(fields, &GenericFieldList::unloadFields, this,
                [&] { order << "unload:" + QString::number(fields->count()); });
        connect(fields, &GenericFieldList::loadFields, this,
                [&] { order << "load:" + QString::number(fields->count()); });
        QPointer<GenericField> oldField = fields->at(1);
        GenericFieldList osrmFields;
        osrm->fillOptionFields(&osrmFields);
        choice->set_currentIndex(1);
        QCOMPARE(order, QStringList({"unload:" + QString::number(1 + mapQuestFields.count()),
                                     "load:" + QString::number(1 + osrmFields.count())}));
        QCOMPARE(fields->at(0), choice.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!oldField);
        QVERIFY(choice);
        QCOMPARE(manager.sortedProviderIndex(), 1);
        QCOMPARE(GlobalSettings::instance()->lastRouteSearchProviderId(), osrm->getProviderId());

        // Close saves: the form closes and both the form and the provider field go.
        QSignalSpy finished(fields, &GenericFieldList::editingFinished);
        form.bottomMenus->at(0)->trigger();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form.fields);
        QVERIFY(!choice);
        QVERIFY(!form.bottomMenus);
    }

    void noProviderSelected()
    {
        RouteSearchManager &manager = *m_manager;
        manager.update_isRouteSearchActive(true);
        manager.topMenus()->at(E_Add)->trigger();
        manager.set_sortedProviderIndex(-1);
        int progress = 0;
        connect(&manager, &AbstractManager::showProgressDialog, this, [&progress] { ++progress; });
        manager.topMenus()->at(E_SearchRoute)->trigger();
        QCOMPARE(progress, 0);
        FormRequest form;
        connect(&manager, &AbstractManager::showFieldEdit, this,
                [&form](const QString &, GenericFieldList *fields) { form.fields = fields; });
        manager.topMenus()->at(E_Options)->trigger();
        QVERIFY(form.fields);
        QCOMPARE(form.fields->count(), 1);
        emit form.fields->cancel();
        QTest::qWait(50);
        QCOMPARE(m_server.requests().size(), 0);
    }

    void markerConversions()
    {
        RouteSearchMarker marker(A);
        marker.update_name(QStringLiteral("Start"));
        std::unique_ptr<TrackWaypoint> copy(marker.toTrackWaypoint());
        QVERIFY(copy);
        QVERIFY(!copy->parent());
        QCOMPARE(copy->position(), A);
        QCOMPARE(copy->name(), QStringLiteral("Start"));
        TrackWaypoint target;
        QTest::ignoreMessage(QtWarningMsg, "RouteSearchMarker::clone() not supported.");
        QCOMPARE(marker.clone(&target), &target);
    }

private:
    FakeHttpServer m_server;
    std::unique_ptr<RouteSearchManager> m_manager;
};

QTEST_MAIN(TestRouteSearchManager)
#include "tst_routesearchmanager.moc"
