#include <QGeoPositionInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "tracks/track.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"

#include "formmanager.h"
#include "testroutingprovider.h"

#include <cmath>
#include <memory>

namespace {

/// What a provider asked its manager to show.
struct ShownForm {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> buttons;
    bool cancelable = true;
    bool hasTopMenus = true;
};

MenuInfoItem *button(MenuInfoItemList *buttons, const QString &title)
{
    for (int i = 0; i < buttons->count(); ++i) {
        if (buttons->at(i)->title() == title)
            return buttons->at(i);
    }
    return nullptr;
}

template<typename T>
T *field(GenericFieldList *fields, const QString &label)
{
    for (int i = 0; i < fields->count(); ++i) {
        if (fields->at(i)->label() == label)
            return qobject_cast<T *>(fields->at(i));
    }
    return nullptr;
}

QStringList visibleButtons(MenuInfoItemList *buttons)
{
    QStringList titles;
    for (int i = 0; i < buttons->count(); ++i) {
        if (buttons->at(i)->visible())
            titles << buttons->at(i)->title();
    }
    return titles;
}

} // namespace

/// The guidance base: stored speech settings, the accuracy gate, the guided track, the speech
/// and sound output through the fakes, and the settings form with its buttons.
class TestAbstractRoutingProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accuracyGate_data();
    void accuracyGate();
    void updatePositionKeepsHeading();
    void toMapOfNewProvider();
    void loadFromMapEmptyStillAppliesSettings();
    void loadFromMapSameKeyEmitsNothing();
    void storedAndLoadedAgain();
    void speechAndSoundWithoutOutput();
    void platformOutput();
    void selectVoiceAndApply();
    void playSound();
    void setTrackOnceAndReverseRestarts();

    void formWithoutEngineHidesLanguageAndVoice();
    void formWithVoicesTakesFirstVoice();
    void formChangesReachEngineAtOnce();
    void startStoresAndEndsForm();
    void alertsWithoutSpeechBecomeToasts_data();
    void alertsWithoutSpeechBecomeToasts();
    void stopKeepsFormAndSwapsButtons();
    void closeWhileStoppedRequestsDelete();
    void closeWhileRoutingStoresAndKeepsProvider();

private:
    ShownForm showForm(TestRoutingProvider &provider);
    QList<AbstractDatabaseStorageItem *> loadStored();
    void processDeletes();

    QTemporaryDir m_dir;
    std::unique_ptr<FormManager> m_manager;
};

void TestAbstractRoutingProvider::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qRegisterMetaType<AbstractRoutingProvider::RoutingState>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    QVERIFY(m_dir.isValid());
    DatabaseManager::init(m_dir.path(), QStringLiteral("routing.db"));
    QVERIFY(DatabaseManager::instance());
    QVERIFY(DatabaseManager::instance()->isOpen());
}

void TestAbstractRoutingProvider::init()
{
    m_manager = std::make_unique<FormManager>();
    const QList<AbstractDatabaseStorageItem *> items = loadStored();
    for (AbstractDatabaseStorageItem *item : items)
        QVERIFY(DatabaseManager::instance()->deleteStorageItem(item));
    qDeleteAll(items);
}

void TestAbstractRoutingProvider::cleanup()
{
    m_manager.reset();
    processDeletes();
}

void TestAbstractRoutingProvider::processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<AbstractDatabaseStorageItem *> TestAbstractRoutingProvider::loadStored()
{
    TestRoutingProvider prototype;
    bool ok = false;
    const QList<AbstractDatabaseStorageItem *> items = DatabaseManager::instance()->loadStorageItems(&prototype, &ok);
    if (!ok)
        qWarning("loading the storage entries failed");
    return items;
}

ShownForm TestAbstractRoutingProvider::showForm(TestRoutingProvider &provider)
{
    ShownForm shown;
    QSignalSpy spy(m_manager.get(), &AbstractManager::showFieldEdit);
    provider.showSettings(m_manager.get());
    if (spy.count() != 1)
        return shown;
    const QList<QVariant> args = spy.takeFirst();
    shown.title = args.at(0).toString();
    shown.fields = args.at(1).value<GenericFieldList *>();
    shown.buttons = args.at(2).value<MenuInfoItemList *>();
    shown.hasTopMenus = args.at(3).value<MenuInfoItemList *>() != nullptr;
    shown.cancelable = args.at(4).toBool();
    return shown;
}

void TestAbstractRoutingProvider::accuracyGate_data()
{
    QTest::addColumn<bool>("withAccuracy");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<bool>("withDirection");
    QTest::addColumn<bool>("handedOn");

    QTest::newRow("no accuracy") << false << 0.0 << false << true;
    QTest::newRow("10 m heading south") << true << 10.0 << true << true;
    QTest::newRow("exactly 50 m") << true << 50.0 << false << true;
    QTest::newRow("50.1 m") << true << 50.1 << false << false;
    QTest::newRow("not a number") << true << qQNaN() << false << false;
}

void TestAbstractRoutingProvider::accuracyGate()
{
    QFETCH(bool, withAccuracy);
    QFETCH(double, accuracy);
    QFETCH(bool, withDirection);
    QFETCH(bool, handedOn);

    TestRoutingProvider provider;
    provider.initialize();
    const QGeoCoordinate where(47.5, 11.25);
    QGeoPositionInfo info(where, QDateTime::currentDateTimeUtc());
    if (withAccuracy)
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    if (withDirection)
        info.setAttribute(QGeoPositionInfo::Direction, 180.0);

    provider.updatePositionInfo(info);

    QCOMPARE(provider.positions.size(), handedOn ? 1 : 0);
    if (handedOn) {
        QCOMPARE(provider.positions.first().first, where);
        QCOMPARE(provider.positions.first().second, 0.0);
    }
}

void TestAbstractRoutingProvider::updatePositionKeepsHeading()
{
    TestRoutingProvider provider;
    provider.updatePosition(QGeoCoordinate(1.0, 2.0), 90.0);
    QCOMPARE(provider.positions.size(), 1);
    QCOMPARE(provider.positions.first().second, 90.0);
}

void TestAbstractRoutingProvider::toMapOfNewProvider()
{
    TestRoutingProvider provider;
    const QVariantMap map = provider.toMap();
    QCOMPARE(map.size(), 6);
    QCOMPARE(map.value(QStringLiteral("key")).toString(), QStringLiteral("TrackRoutingProvider"));
    QCOMPARE(map.value(QStringLiteral("p")).toDouble(), 0.0);
    QCOMPARE(map.value(QStringLiteral("r")).toDouble(), 0.0);
    QCOMPARE(map.value(QStringLiteral("v")).toDouble(), 1.0);
    QCOMPARE(map.value(QStringLiteral("vo")).toString(), QString());
    QCOMPARE(map.value(QStringLiteral("l")).toLocale(), QLocale());
    QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Stopped);
    QCOMPARE(provider.dbRowId(), -1);
}

void TestAbstractRoutingProvider::loadFromMapEmptyStillAppliesSettings()
{
    TestRoutingProvider provider;
    provider.initialize();
    const QVariantMap before = provider.toMap();

    provider.loadFromMap(QVariantMap());

    QCOMPARE(provider.toMap(), before);
    // Without languages the engine's language stays; pitch, rate and volume are handed on.
    QCOMPARE(provider.fakeEngine()->calls, (QStringList{"pitch 0", "rate 0", "volume 1"}));
}

void TestAbstractRoutingProvider::loadFromMapSameKeyEmitsNothing()
{
    TestRoutingProvider provider;
    QSignalSpy spy(&provider, &AbstractRoutingProvider::keyChanged);
    provider.loadFromMap({{QStringLiteral("key"), QStringLiteral("TrackRoutingProvider")}});
    QCOMPARE(spy.count(), 0);
    provider.loadFromMap({{QStringLiteral("key"), QStringLiteral("Other")}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(provider.key(), QStringLiteral("Other"));
}

void TestAbstractRoutingProvider::storedAndLoadedAgain()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    {
        TestRoutingProvider provider;
        provider.initialize();
        provider.loadFromMap({{QStringLiteral("p"), 0.3},
                              {QStringLiteral("r"), -0.5},
                              {QStringLiteral("v"), 0.7},
                              {QStringLiteral("l"), german},
                              {QStringLiteral("vo"), QStringLiteral("Anna")}});
        QMetaObject::invokeMethod(&provider, "saveSettings");
        QVERIFY(provider.dbRowId() >= 0);
        // A second store updates the same entry.
        QMetaObject::invokeMethod(&provider, "saveSettings");
    }
    const QList<AbstractDatabaseStorageItem *> items = loadStored();
    QCOMPARE(items.size(), 1);
    auto *loaded = qobject_cast<TestRoutingProvider *>(items.first());
    QVERIFY(loaded);
    QCOMPARE(loaded->pitch(), 0.3);
    QCOMPARE(loaded->rate(), -0.5);
    QCOMPARE(loaded->volume(), 0.7);
    QCOMPARE(loaded->language(), german);
    QCOMPARE(loaded->voiceName(), QStringLiteral("Anna"));
    QCOMPARE(loaded->key(), QStringLiteral("TrackRoutingProvider"));
    qDeleteAll(items);
}

void TestAbstractRoutingProvider::speechAndSoundWithoutOutput()
{
    TestRoutingProvider provider(nullptr, TestRoutingProvider::NoOutput);
    provider.initialize();
    provider.speak(QStringLiteral("hello"));
    provider.playSound(QStringLiteral("/tmp/a.wav"));
    provider.stopSpeaking();
    provider.applySpeechSettings(true);
    provider.selectVoice(QStringLiteral("Anna"));
    provider.setVolume(0.2);
    provider.setPitch(0.2);
    provider.setRate(0.2);
    QCOMPARE(provider.volume(), 1.0);
    QCOMPARE(provider.pitch(), 0.0);
    QCOMPARE(provider.rate(), 0.0);
    QCOMPARE(provider.voiceName(), QString());
    // The form still opens, without language and voice.
    const ShownForm shown = showForm(provider);
    QVERIFY(shown.fields);
    QVERIFY(!field<ComboBoxField>(shown.fields, Translator::instance()->strLanguage())->visible());
    QVERIFY(!field<ComboBoxField>(shown.fields, Translator::instance()->strVoiceName())->visible());
}

void TestAbstractRoutingProvider::platformOutput()
{
    TestRoutingProvider provider(nullptr, TestRoutingProvider::SystemOutput);
    provider.initialize();
    QVERIFY(provider.speechEngine());
    QVERIFY(provider.soundPlayer());
    QCOMPARE(provider.speechEngine()->parent(), &provider);
    provider.loadFromMap({{QStringLiteral("vo"), QStringLiteral("Anna")}, {QStringLiteral("v"), 0.5}});
    provider.speak(QStringLiteral("hello"));
    provider.stopSpeaking();
    // Language and voice rows come from the platform; without an engine there are none.
    const ShownForm shown = showForm(provider);
    QVERIFY(shown.fields);
    auto *language = field<ComboBoxField>(shown.fields, Translator::instance()->strLanguage());
    auto *voice = field<ComboBoxField>(shown.fields, Translator::instance()->strVoiceName());
    QCOMPARE(language->visible(), !provider.speechEngine()->availableLocales().isEmpty());
    QCOMPARE(voice->visible(), !provider.speechEngine()->availableVoices().isEmpty());
    if (provider.speechEngine()->availableVoices().isEmpty())
        QCOMPARE(provider.voiceName(), QStringLiteral("Anna"));
    QCOMPARE(provider.volume(), 0.5);
}

void TestAbstractRoutingProvider::selectVoiceAndApply()
{
    TestRoutingProvider provider;
    provider.initialize();
    FakeSpeechEngine *engine = provider.fakeEngine();
    engine->locales = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)};
    engine->voices = {{"Bob", "Male", "Adult"}, {"Anna", "Female", "Adult"}, {"Anna", "Female", "Senior"}};

    provider.selectVoice(QStringLiteral("Nobody"));
    QCOMPARE(engine->voiceIndex, -1);
    QCOMPARE(provider.voiceName(), QString());

    provider.selectVoice(QStringLiteral("Anna"));
    QCOMPARE(engine->voiceIndex, 1);
    QCOMPARE(provider.voiceName(), QStringLiteral("Anna"));

    // A new language reaches the engine, whose report applies the rest once more.
    engine->calls.clear();
    provider.loadFromMap({{QStringLiteral("l"), QLocale(QLocale::German, QLocale::Germany)}});
    QCOMPARE(engine->calls, (QStringList{"setLocale de_DE", "setVoice 1", "pitch 0", "rate 0", "volume 1", "setVoice 1",
                                         "pitch 0", "rate 0", "volume 1"}));

    engine->calls.clear();
    provider.speak(QStringLiteral("Turn left"));
    provider.stopSpeaking();
    QCOMPARE(engine->calls, (QStringList{"say Turn left", "stop"}));
}

void TestAbstractRoutingProvider::playSound()
{
    TestRoutingProvider provider;
    provider.initialize();
    FakeSoundPlayer *player = provider.fakePlayer();

    provider.playSound(QString());
    QVERIFY(player->calls.isEmpty());

    const QString path = m_dir.filePath(QStringLiteral("bell.wav"));
    provider.playSound(path);
    QCOMPARE(player->calls, QStringList{QStringLiteral("setMedia %1").arg(QUrl::fromLocalFile(path).toString())});
    // Playback starts once the player has loaded the file.
    emit player->mediaLoaded();
    QCOMPARE(player->calls.last(), QStringLiteral("play"));
    provider.stopSpeaking();
    QCOMPARE(player->calls.last(), QStringLiteral("stop"));
}

void TestAbstractRoutingProvider::setTrackOnceAndReverseRestarts()
{
    TestRoutingProvider provider;
    Track first(QDateTime(), QStringLiteral("first"), QString(), 0, 0.0f, 0);
    Track second(QDateTime(), QStringLiteral("second"), QString(), 0, 0.0f, 0);

    provider.setTrack(&first);
    provider.setTrack(&first);
    QCOMPARE(provider.trackChanges, 1);
    QCOMPARE(provider.track(), &first);

    first.set_reverse(!first.reverse());
    QCOMPARE(provider.starts, 1);

    provider.setTrack(&second);
    QCOMPARE(provider.trackChanges, 2);
    second.set_reverse(!second.reverse());
    QCOMPARE(provider.starts, 2);
    // The track guided before no longer restarts guidance.
    first.set_reverse(!first.reverse());
    QCOMPARE(provider.starts, 2);
}

void TestAbstractRoutingProvider::formWithoutEngineHidesLanguageAndVoice()
{
    TestRoutingProvider provider;
    provider.initialize();
    const ShownForm shown = showForm(provider);
    Translator *texts = Translator::instance();

    QCOMPARE(shown.title, texts->strRouting());
    QVERIFY(!shown.cancelable);
    QVERIFY(!shown.hasTopMenus);
    QVERIFY(shown.fields);
    QStringList labels;
    for (int i = 0; i < shown.fields->count(); ++i)
        labels << shown.fields->at(i)->label();
    QCOMPARE(labels, (QStringList{texts->strRoutingScreenOnInfo(), "own field", texts->strLanguage(),
                                  texts->strVoiceName(), texts->strVolume(), texts->strPitch(), texts->strRate()}));
    auto *language = field<ComboBoxField>(shown.fields, texts->strLanguage());
    auto *voice = field<ComboBoxField>(shown.fields, texts->strVoiceName());
    QVERIFY(!language->visible());
    QVERIFY(!voice->visible());
    QCOMPARE(language->section(), texts->strVoice());
    QCOMPARE(provider.voiceName(), QString());

    auto *volume = field<DoubleInputField>(shown.fields, texts->strVolume());
    QCOMPARE(volume->minimum(), 0.0);
    QCOMPARE(volume->maximum(), 1.0);
    QCOMPARE(volume->stepSize(), 0.1);
    QCOMPARE(volume->value(), 1.0);
    QCOMPARE(field<DoubleInputField>(shown.fields, texts->strPitch())->minimum(), -1.0);
    QCOMPARE(field<DoubleInputField>(shown.fields, texts->strRate())->minimum(), -1.0);

    QCOMPARE(visibleButtons(shown.buttons), (QStringList{texts->strStart(), texts->strClose()}));
    QCOMPARE(shown.buttons->count(), 3);
    QCOMPARE(shown.buttons->at(1)->title(), texts->strStop());
}

void TestAbstractRoutingProvider::formWithVoicesTakesFirstVoice()
{
    TestRoutingProvider provider;
    provider.initialize();
    FakeSpeechEngine *engine = provider.fakeEngine();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    engine->locales = {german, english};
    engine->voices = {{"Bob", "Male", "Adult"}, {"Anna", "Female", "Senior"}};
    provider.loadFromMap({{QStringLiteral("l"), english}});

    const ShownForm shown = showForm(provider);
    Translator *texts = Translator::instance();
    auto *language = field<ComboBoxField>(shown.fields, texts->strLanguage());
    auto *voice = field<ComboBoxField>(shown.fields, texts->strVoiceName());

    QVERIFY(language->visible());
    QCOMPARE(language->rows()->count(), 2);
    QCOMPARE(language->rows()->at(0)->label(), QStringLiteral("German (Germany)"));
    QCOMPARE(language->currentIndex(), 1);

    QVERIFY(voice->visible());
    QCOMPARE(voice->rows()->count(), 2);
    QCOMPARE(voice->rows()->at(1)->label(), QStringLiteral("Anna - Female - Senior"));
    // An empty voice name takes the first voice.
    QCOMPARE(voice->currentIndex(), 0);
    QCOMPARE(provider.voiceName(), QStringLiteral("Bob"));
    QCOMPARE(engine->voiceIndex, 0);
}

void TestAbstractRoutingProvider::formChangesReachEngineAtOnce()
{
    TestRoutingProvider provider;
    provider.initialize();
    FakeSpeechEngine *engine = provider.fakeEngine();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    engine->locales = {english, german};
    engine->voices = {{"Bob", "Male", "Adult"}, {"Anna", "Female", "Senior"}};
    provider.loadFromMap({{QStringLiteral("l"), english}, {QStringLiteral("vo"), QStringLiteral("Anna")}});

    const ShownForm shown = showForm(provider);
    Translator *texts = Translator::instance();
    auto *language = field<ComboBoxField>(shown.fields, texts->strLanguage());
    auto *voice = field<ComboBoxField>(shown.fields, texts->strVoiceName());
    QCOMPARE(voice->currentIndex(), 1);

    // The engine offers other voices for German: the rows follow, and the first one is taken.
    engine->voices = {{"Hans", "Male", "Adult"}};
    language->set_currentIndex(1);
    QCOMPARE(provider.language(), german);
    QCOMPARE(engine->locale(), german);
    QCOMPARE(voice->rows()->count(), 1);
    QCOMPARE(voice->currentIndex(), 0);
    QCOMPARE(provider.voiceName(), QStringLiteral("Hans"));

    engine->calls.clear();
    field<DoubleInputField>(shown.fields, texts->strVolume())->set_value(0.4);
    field<DoubleInputField>(shown.fields, texts->strPitch())->set_value(-0.2);
    field<DoubleInputField>(shown.fields, texts->strRate())->set_value(0.6);
    QCOMPARE(engine->calls, (QStringList{"volume 0.4", "pitch -0.2", "rate 0.6"}));
    QCOMPARE(provider.volume(), 0.4);
    QCOMPARE(provider.pitch(), -0.2);
    QCOMPARE(provider.rate(), 0.6);
    // Nothing is stored before the form ends.
    QCOMPARE(provider.dbRowId(), -1);
}

void TestAbstractRoutingProvider::startStoresAndEndsForm()
{
    TestRoutingProvider provider;
    provider.initialize();
    const ShownForm shown = showForm(provider);
    QSignalSpy finished(shown.fields.data(), &GenericFieldList::editingFinished);

    button(shown.buttons, Translator::instance()->strStart())->trigger();

    QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Routing);
    QCOMPARE(finished.count(), 1);
    QVERIFY(provider.dbRowId() >= 0);
    processDeletes();
    QVERIFY(!shown.fields);
    QVERIFY(!shown.buttons);
    const QList<AbstractDatabaseStorageItem *> stored = loadStored();
    const int storedCount = stored.size();
    qDeleteAll(stored);
    QCOMPARE(storedCount, 1);
}

void TestAbstractRoutingProvider::alertsWithoutSpeechBecomeToasts_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("engineSpeaks");
    QTest::addColumn<bool>("speaks");
    QTest::newRow("engine that speaks") << int(TestRoutingProvider::FakeOutput) << true << true;
    QTest::newRow("engine that cannot speak") << int(TestRoutingProvider::FakeOutput) << false << false;
    QTest::newRow("no engine") << int(TestRoutingProvider::NoOutput) << false << false;
}

// Guidance started without a speech engine that can speak says so at Start, and shows each
// alert as a toast instead; an engine that speaks gets the alerts and no toast is shown.
void TestAbstractRoutingProvider::alertsWithoutSpeechBecomeToasts()
{
    QFETCH(int, output);
    QFETCH(bool, engineSpeaks);
    QFETCH(bool, speaks);
    TestRoutingProvider provider(nullptr, TestRoutingProvider::Output(output));
    provider.initialize();
    if (FakeSpeechEngine *engine = provider.fakeEngine())
        engine->available = engineSpeaks;
    QCOMPARE(provider.canSpeak(), speaks);
    QSignalSpy toasts(&provider, &AbstractRoutingProvider::showToast);
    const ShownForm shown = showForm(provider);
    button(shown.buttons, Translator::instance()->strStart())->trigger();
    QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Routing);
    QCOMPARE(toasts.count(), speaks ? 0 : 1);
    if (!speaks) {
        QCOMPARE(toasts.at(0).at(0).toString(), Translator::instance()->strNoSpeechEngine());
        QVERIFY(toasts.at(0).at(2).toInt() > 0);
    }
    toasts.clear();

    provider.speak(QStringLiteral("Route range left!"));
    QCOMPARE(toasts.count(), speaks ? 0 : 1);
    if (!speaks)
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Route range left!"));
    if (FakeSpeechEngine *engine = provider.fakeEngine())
        QCOMPARE(engine->calls.contains(QStringLiteral("say Route range left!")), speaks);
    processDeletes();
}

void TestAbstractRoutingProvider::stopKeepsFormAndSwapsButtons()
{
    TestRoutingProvider provider;
    provider.initialize();
    provider.startRouting();
    const ShownForm shown = showForm(provider);
    Translator *texts = Translator::instance();
    QCOMPARE(visibleButtons(shown.buttons), (QStringList{texts->strStop(), texts->strClose()}));
    QSignalSpy finished(shown.fields.data(), &GenericFieldList::editingFinished);

    button(shown.buttons, texts->strStop())->trigger();

    QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Stopped);
    QCOMPARE(visibleButtons(shown.buttons), (QStringList{texts->strStart(), texts->strClose()}));
    processDeletes();
    QVERIFY(shown.fields);
    QVERIFY(shown.buttons);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(provider.dbRowId(), -1);
}

void TestAbstractRoutingProvider::closeWhileStoppedRequestsDelete()
{
    TestRoutingProvider provider;
    provider.initialize();
    const ShownForm shown = showForm(provider);
    QSignalSpy deleteRequests(&provider, &AbstractRoutingProvider::requestDelete);

    button(shown.buttons, Translator::instance()->strClose())->trigger();

    QCOMPARE(deleteRequests.count(), 1);
    QVERIFY(provider.dbRowId() >= 0);
    processDeletes();
    QVERIFY(!shown.fields);
    QVERIFY(!shown.buttons);
}

void TestAbstractRoutingProvider::closeWhileRoutingStoresAndKeepsProvider()
{
    auto *provider = new TestRoutingProvider(m_manager.get());
    QPointer<TestRoutingProvider> guard(provider);
    provider->initialize();
    provider->startRouting();
    const ShownForm shown = showForm(*provider);
    QSignalSpy deleteRequests(provider, &AbstractRoutingProvider::requestDelete);

    button(shown.buttons, Translator::instance()->strClose())->trigger();

    QCOMPARE(deleteRequests.count(), 0);
    QVERIFY(provider->dbRowId() >= 0);
    processDeletes();
    QVERIFY(guard);
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Routing);
}

QTEST_MAIN(TestAbstractRoutingProvider)
#include "tst_abstractroutingprovider.moc"
