// The search provider bases: identifiers, the search progress dialog, requests of an online
// provider against the loopback server with their User-Agent and failures, and the options
// form of an online provider.

#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "poisearchrecorder.h"
#include "testsearchproviders.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

QVariantMap storedOptions(qlonglong id)
{
    return GlobalSettings::instance()->poiSearchPluginsData().value(QString::number(id)).toMap();
}

void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestSearchProviders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identifiersCountDownFromMinusTwo();
    void progressDialogOncePerProvider();
    void hideProgressWithoutDialog();
    void searchSendsUserAgent_data();
    void searchSendsUserAgent();
    void failedTransfer_data();
    void failedTransfer();
    void userAgentFromOptions_data();
    void userAgentFromOptions();
    void optionsFormStoresEveryKeystroke();
    void optionsFormEnds_data();
    void optionsFormEnds();

private:
    // The first two online providers of the process, made before any other.
    std::unique_ptr<TestOnlineProvider> m_first;
    std::unique_ptr<TestOnlineProvider> m_second;
    FakeHttpServer m_server;
};

void TestSearchProviders::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QLocale::setDefault(QLocale::c());
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    QVERIFY(m_server.isListening());
    m_first = std::make_unique<TestOnlineProvider>(m_server.url("/"));
    m_second = std::make_unique<TestOnlineProvider>(m_server.url("/"));
}

void TestSearchProviders::identifiersCountDownFromMinusTwo()
{
    QCOMPARE(m_first->getProviderId(), qlonglong(-2));
    QCOMPARE(m_second->getProviderId(), qlonglong(-3));
    QVERIFY(m_first->isOnline());
    QVERIFY(m_first->hasOptions());

    // The options live under the identifier in decimal.
    GlobalSettings::instance()->poiSearchPluginsDataRef().remove(QStringLiteral("-2"));
    GlobalSettings::instance()->poiSearchPluginsDataRef().remove(QStringLiteral("-3"));
    for (TestOnlineProvider *provider : {m_first.get(), m_second.get()}) {
        QSignalSpy shown(provider, &AbstractOnlinePoiSearchProvider::showFieldEdit);
        provider->showOptions();
        QCOMPARE(shown.count(), 1);
        auto *fields = shown.at(0).at(1).value<GenericFieldList *>();
        qobject_cast<TextInputField *>(fields->at(0))
            ->set_text(QStringLiteral("agent %1").arg(provider->getProviderId()));
        emit fields->cancel();
    }
    processDeletes();
    QCOMPARE(storedOptions(-2).value("ua").toString(), QStringLiteral("agent -2"));
    QCOMPARE(storedOptions(-3).value("ua").toString(), QStringLiteral("agent -3"));
    QCOMPARE(m_first->getPluginData(), storedOptions(-2));

    // Identifiers are never reused; offline providers are not counted.
    TestOfflineProvider offline;
    QVERIFY(!offline.isOnline());
    const qlonglong next = TestOnlineProvider().getProviderId();
    QVERIFY(next <= -4);
    QCOMPARE(TestOnlineProvider().getProviderId(), next - 1);
}

void TestSearchProviders::progressDialogOncePerProvider()
{
    TestOfflineProvider provider;
    PoiSearchRecorder recorder(&provider);
    const Translator *translator = Translator::instance();
    provider.showProgress(false);
    const QPointer<ProgressObject> first = provider.progress();
    QVERIFY(first);
    QCOMPARE(first->parent(), &provider);
    QVERIFY(first->indeterminant());
    provider.showProgress(true);
    QCOMPARE(provider.progress(), first.data());
    QVERIFY(!first->cancelable());
    QCOMPARE(recorder.log,
             QStringList({"progress:" + translator->strSearch() + "|" + translator->strSearching() + "|fixed"}));
    QCOMPARE(translator->strSearch(), QStringLiteral("Search"));
    QCOMPARE(translator->strSearching(), QStringLiteral("Searching..."));

    provider.hideProgress();
    QVERIFY(!provider.progress());
    QCOMPARE(recorder.log.last(), QStringLiteral("progressFinished"));
    processDeletes();
    QVERIFY(!first);

    // After the end, the next search gets a dialog of its own.
    provider.showProgress(true);
    QVERIFY(provider.progress());
    QCOMPARE(recorder.log.last(),
             "progress:" + translator->strSearch() + "|" + translator->strSearching() + "|cancelable");
}

void TestSearchProviders::hideProgressWithoutDialog()
{
    TestOfflineProvider provider;
    PoiSearchRecorder recorder(&provider);
    provider.hideProgress();
    provider.showProgress(true);
    provider.hideProgress();
    provider.hideProgress();
    QCOMPARE(recorder.log.size(), 2);
    QVERIFY(!provider.progress());
}

void TestSearchProviders::searchSendsUserAgent_data()
{
    QTest::addColumn<bool>("hasAgent");
    QTest::addColumn<QString>("agent");
    QTest::newRow("default agent") << false << QString();
    QTest::newRow("own agent") << true << QStringLiteral("Hiker/1.0 (someone@example.org)");
    QTest::newRow("emptied agent") << true << QString();
}

void TestSearchProviders::searchSendsUserAgent()
{
    QFETCH(bool, hasAgent);
    QFETCH(QString, agent);
    m_server.clearRequests();
    m_server.setResponse(QStringLiteral("/search"), FakeHttpResponse::ok("Hut\nPeak\n", "text/plain"));
    TestOnlineProvider provider(m_server.url("/"));
    if (hasAgent) {
        QSignalSpy shown(&provider, &AbstractOnlinePoiSearchProvider::showFieldEdit);
        provider.showOptions();
        auto *fields = shown.at(0).at(1).value<GenericFieldList *>();
        qobject_cast<TextInputField *>(fields->at(0))->set_text(QStringLiteral("x"));
        qobject_cast<TextInputField *>(fields->at(0))->set_text(agent);
    }
    const QString expected = hasAgent ? agent : AbstractSearchProvider::defaultUserAgent();
    QCOMPARE(provider.userAgent(), expected);

    PoiSearchRecorder recorder(&provider);
    provider.searchAsync(QStringLiteral("Hütte am See"), 20, QGeoShape());
    QVERIFY(provider.downloader()->isRunning());
    QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
    QTest::qWait(50);
    const Translator *translator = Translator::instance();
    QCOMPARE(recorder.log,
             QStringList({"progress:" + translator->strSearch() + "|" + translator->strSearching() + "|cancelable",
                          "progressFinished", "results:Hut,Peak"}));
    QVERIFY(!provider.progress());

    QCOMPARE(m_server.requests().size(), 1);
    const FakeHttpRequest request = m_server.requests().at(0);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(QUrlQuery(request.query).queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("Hütte am See"));
    QCOMPARE(provider.lastRequest.rawHeader("User-Agent"), expected.toUtf8());
    // Qt's network layer puts its own agent text in place of an empty one.
    if (!expected.isEmpty())
        QCOMPARE(request.header("User-Agent"), expected.toUtf8());
    else
        QVERIFY(request.header("User-Agent") != AbstractSearchProvider::defaultUserAgent().toUtf8());
}

void TestSearchProviders::failedTransfer_data()
{
    QTest::addColumn<bool>("stall");
    QTest::newRow("404") << false;
    QTest::newRow("stalled server") << true;
}

void TestSearchProviders::failedTransfer()
{
    QFETCH(bool, stall);
    FakeHttpResponse response = FakeHttpResponse::error(404, "missing");
    response.neverAnswer = stall;
    m_server.setResponse(QStringLiteral("/search"), response);
    TestOnlineProvider provider(m_server.url("/"));
    provider.downloader()->update_timeoutMs(300);
    const QString agent = provider.userAgent();
    PoiSearchRecorder recorder(&provider);
    QSignalSpy canceled(provider.downloader(), &DataDownloader::canceled);
    provider.searchAsync(QStringLiteral("Peak"), 5, QGeoShape());
    QVERIFY(canceled.wait(10000));
    QTest::qWait(100);

    const Translator *translator = Translator::instance();
    QCOMPARE(recorder.log,
             QStringList({"progress:" + translator->strSearch() + "|" + translator->strSearching() + "|cancelable",
                          "message:" + translator->strError() + "|" + translator->strErrorDownloadingData(),
                          "progressFinished"}));
    QCOMPARE(recorder.ends, 0);
    QVERIFY(!provider.progress());
    QCOMPARE(provider.userAgent(), agent);
    QCOMPARE(canceled.count(), 1);
    m_server.closeOpenConnections();
}

void TestSearchProviders::userAgentFromOptions_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("useDefault");
    QTest::newRow("no options") << QVariant() << true;
    QTest::newRow("options without agent") << QVariant(QVariantMap{{"other", 1}}) << true;
    QTest::newRow("own agent") << QVariant(QVariantMap{{"ua", "Hiker/2.0"}}) << false;
    QTest::newRow("empty agent") << QVariant(QVariantMap{{"ua", ""}}) << false;
}

void TestSearchProviders::userAgentFromOptions()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, useDefault);
    // The next provider takes the identifier below the newest one's.
    const qlonglong id = TestOnlineProvider().getProviderId() - 1;
    QVariantMap &all = GlobalSettings::instance()->poiSearchPluginsDataRef();
    all.remove(QString::number(id));
    if (stored.isValid())
        all.insert(QString::number(id), stored);
    const QVariantMap before = all;

    TestOnlineProvider provider;
    QCOMPARE(provider.getProviderId(), id);
    const QString expected =
        useDefault ? AbstractSearchProvider::defaultUserAgent() : stored.toMap().value("ua").toString();
    QCOMPARE(provider.userAgent(), expected);
    // The default is not written back.
    QCOMPARE(GlobalSettings::instance()->poiSearchPluginsData(), before);
    QCOMPARE(AbstractSearchProvider::defaultUserAgent(),
             QStringLiteral("Vordanthis/") + GlobalSettings::instance()->appVersion());
}

void TestSearchProviders::optionsFormStoresEveryKeystroke()
{
    GlobalSettings *settings = GlobalSettings::instance();
    TestOnlineProvider provider;
    const QString key = QString::number(provider.getProviderId());
    settings->poiSearchPluginsDataRef().insert(key, QVariantMap{{"other", 5}});
    settings->poiSearchPluginsDataRef().insert(QStringLiteral("elsewhere"), QVariantMap{{"ua", "kept"}});
    QSignalSpy shown(&provider, &AbstractOnlinePoiSearchProvider::showFieldEdit);
    QSignalSpy settingChanged(settings, &GlobalSettings::poiSearchPluginsDataChanged);
    provider.showOptions();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), provider.name());
    auto *fields = shown.at(0).at(1).value<GenericFieldList *>();
    QCOMPARE(fields->parent(), &provider);
    QCOMPARE(fields->count(), 1);
    auto *field = qobject_cast<TextInputField *>(fields->at(0));
    QVERIFY(field);
    QCOMPARE(field->parent(), fields);
    QCOMPARE(field->label(), Translator::instance()->strUserAgent());
    QCOMPARE(field->label(), QStringLiteral("User agent"));
    QCOMPARE(field->text(), AbstractSearchProvider::defaultUserAgent());

    for (const QString &text : {QStringLiteral("M"), QStringLiteral("My"), QStringLiteral("My agent")}) {
        field->set_text(text);
        QCOMPARE(provider.userAgent(), text);
        QCOMPARE(storedOptions(provider.getProviderId()), QVariantMap({{"other", 5}, {"ua", text}}));
    }
    QCOMPARE(settings->poiSearchPluginsData().value("elsewhere").toMap().value("ua").toString(),
             QStringLiteral("kept"));
    QCOMPARE(settingChanged.count(), 0);

    // The options reach the settings store with the next save.
    settings->saveSettings();
    QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    QCOMPARE(store.value("poiSearchPluginsData").toMap().value(key).toMap().value("ua").toString(),
             QStringLiteral("My agent"));
    emit fields->cancel();
    processDeletes();
}

void TestSearchProviders::optionsFormEnds_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("close entry") << true;
    QTest::newRow("cancel") << false;
}

void TestSearchProviders::optionsFormEnds()
{
    QFETCH(bool, close);
    TestOnlineProvider provider;
    QSignalSpy shown(&provider, &AbstractOnlinePoiSearchProvider::showFieldEdit);
    provider.showOptions();
    QCOMPARE(shown.count(), 1);
    const QPointer<GenericFieldList> fields = shown.at(0).at(1).value<GenericFieldList *>();
    const QPointer<MenuInfoItemList> menus = shown.at(0).at(2).value<MenuInfoItemList *>();
    QVERIFY(!shown.at(0).at(3).value<MenuInfoItemList *>());
    QVERIFY(menus);
    QCOMPARE(menus->parent(), &provider);
    QCOMPARE(menus->count(), 1);
    MenuInfoItem *entry = menus->at(0);
    QCOMPARE(entry->title(), Translator::instance()->strClose());
    QVERIFY(entry->icon().isEmpty());
    QVERIFY(entry->visible());
    QCOMPARE(entry->menuItemType(), MenuInfoItem::MT_Button);

    QSignalSpy saved(fields.data(), &GenericFieldList::save);
    QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
    if (close)
        entry->trigger();
    else
        emit fields->cancel();
    QCOMPARE(saved.count(), close ? 1 : 0);
    QCOMPARE(finished.count(), 1);
    QVERIFY(fields);
    processDeletes();
    processDeletes();
    QVERIFY(!fields);
    QVERIFY(!menus);
}

QTEST_MAIN(TestSearchProviders)
#include "tst_searchproviders.moc"
