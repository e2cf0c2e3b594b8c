#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsformtesting.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/testwait.h"
#include "tracks/sensormanager.h"
#include "tracks/trackmanager.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"

Q_DECLARE_METATYPE(GenericField::FieldType)

// The sensor settings form: its fields bound live to the settings, the position endpoint's
// token, its menus, save and cancel.
class TestSensorSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;

    static constexpr int FIELD_COUNT = 9;
    static constexpr int TOKEN_SWITCH = 7;
    static constexpr int REQUEST_LINE = 8;

    // Opens the form and returns it with the requested menus.
    GenericFieldList *open(MenuInfoItemList **bottom = nullptr, MenuInfoItemList **top = nullptr)
    {
        return openFieldEdit(m_manager.get(), "showSensorSettings", QStringLiteral("Sensor settings"), bottom, top);
    }

    static QVariant storedValue(const QString &key)
    {
        QSettings store;
        return store.value(key);
    }

    SensorManager *sensors() const { return m_manager->trackManager()->sensorManager(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<SensorConstants::SensorPluginType>();
        m_settings = GlobalSettings::instance();
        m_manager = std::make_unique<AppManager>();
    }

    void init()
    {
        m_settings->set_distanceMetric(UnitHandler::Metric);
        // A token as after the first opening, so that opening the form changes nothing.
        m_settings->set_locationWebserverToken(QStringLiteral("00112233445566778899aabbccddeeff"));
        m_settings->set_locationWebserverTokenCleared(false);
        m_settings->set_locationWebserverPort(8080);
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void fieldsInOrder()
    {
        GenericFieldList *form = open();
        QVERIFY(form);
        QCOMPARE(form->count(), FIELD_COUNT);
        const QList<QPair<QString, GenericField::FieldType>> expected{
            {"High accuracy mode (consumes much battery)", GenericField::FT_Checkbox},
            {"Location provider", GenericField::FT_ComboBox},
            {"GPS min. distance", GenericField::FT_IntInput},
            {"GPS min. interval", GenericField::FT_IntInput},
            {"Min. GPS accuracy (meters)", GenericField::FT_IntInput},
            {"GPS COM port", GenericField::FT_TextInput},
            {"Webserver port", GenericField::FT_IntInput},
            {"Require a token", GenericField::FT_Checkbox},
            {"Address for the sending device", GenericField::FT_TextInput}};
        for (int row = 0; row < FIELD_COUNT; ++row) {
            const GenericField *field = form->at(row);
            QCOMPARE(field->label(), expected.at(row).first);
            QCOMPARE(field->fieldType(), expected.at(row).second);
            QCOMPARE(field->section(), QString());
            QVERIFY(field->enabled());
            QCOMPARE(field->readonly(), row == REQUEST_LINE);
        }

        // The rows are the sensor manager's sources, in its order.
        auto *provider = qobject_cast<ComboBoxField *>(form->at(1));
        QVERIFY(provider);
        QStringList rows;
        for (int row = 0; row < provider->rows()->count(); ++row)
            rows << provider->rows()->at(row)->label() + QLatin1Char('=')
                        + provider->rows()->at(row)->value().toString();
        QCOMPARE(rows, QStringList({"Default source=0", "Webserver source=1"}));
        delete form;
    }

    void everyField_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QVariant>("edited");
        QTest::addColumn<QVariant>("expected");

        const int metric = UnitHandler::Metric;
        const int imperial = UnitHandler::Imperial;
        const int nautic = UnitHandler::Nautic;
        QTest::newRow("1 high accuracy on") << 1 << metric << "hqGpsMode" << QVariant(false) << QVariant(false)
                                            << QString() << 0 << 0 << QVariant(true) << QVariant(true);
        QTest::newRow("1 high accuracy off") << 1 << metric << "hqGpsMode" << QVariant(true) << QVariant(true)
                                             << QString() << 0 << 0 << QVariant(false) << QVariant(false);
        QTest::newRow("2 webserver to default") << 2 << metric << "locationPluginType" << QVariant(1) << QVariant(1)
                                                << QString() << 0 << 0 << QVariant(0) << QVariant(0);
        // A type that no source carries: no current row, nothing stored until a choice.
        QTest::newRow("2 compass type has no row") << 2 << metric << "locationPluginType" << QVariant(2) << QVariant(-1)
                                                   << QString() << 0 << 0 << QVariant(1) << QVariant(1);
        QTest::newRow("3 metres") << 3 << metric << "recordingMinLocationDistance" << QVariant(10) << QVariant(10)
                                  << "m" << 1 << 10000 << QVariant(25) << QVariant(25);
        QTest::newRow("3 nautical in metres") << 3 << nautic << "recordingMinLocationDistance" << QVariant(7)
                                              << QVariant(7) << "m" << 1 << 10000 << QVariant(8) << QVariant(8);
        // 10 m are 32.8 ft, 32 ft are 9.75 m: both directions truncate.
        QTest::newRow("3 10 m in feet") << 3 << imperial << "recordingMinLocationDistance" << QVariant(10)
                                        << QVariant(32) << "ft" << 1 << 10000 << QVariant(31) << QVariant(9);
        QTest::newRow("3 32 ft in metres") << 3 << imperial << "recordingMinLocationDistance" << QVariant(5)
                                           << QVariant(16) << "ft" << 1 << 10000 << QVariant(32) << QVariant(9);
        QTest::newRow("4 interval") << 4 << metric << "recordingMinLocationInterval" << QVariant(1000) << QVariant(1000)
                                    << "Ms." << 500 << 10000 << QVariant(500) << QVariant(500);
        QTest::newRow("5 accuracy in metres with imperial units")
            << 5 << imperial << "gpsMinimumAccuracy" << QVariant(30) << QVariant(30) << "m" << 1 << 10000
            << QVariant(40) << QVariant(40);
        QTest::newRow("6 COM port") << 6 << metric << "locationGpsComPort" << QVariant("COM1") << QVariant("COM1")
                                    << QString() << 0 << 0 << QVariant("/dev/ttyUSB0") << QVariant("/dev/ttyUSB0");
        QTest::newRow("7 port") << 7 << metric << "locationWebserverPort" << QVariant(8080) << QVariant(8080)
                                << QString() << 10 << 64000 << QVariant(64000) << QVariant(64000);
    }

    // Building writes nothing; an edit writes its setting once and signals it; an edit to the
    // value already held writes nothing; only save writes the store.
    void everyField()
    {
        QFETCH(int, number);
        QFETCH(int, metric);
        QFETCH(QString, setting);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, shown);
        QFETCH(QString, suffix);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QVariant, edited);
        QFETCH(QVariant, expected);

        const QByteArray name = setting.toLatin1();
        m_settings->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        QVERIFY(m_settings->setProperty(name.constData(), initial));
        m_settings->saveSettings();
        const QVariant storedBefore = storedValue(setting);

        SettingsSpies spies(m_settings);
        GenericFieldList *form = open();
        QVERIFY(form);
        QCOMPARE(spies.emitted(), QStringList());
        GenericField *field = form->at(number - 1);
        QVERIFY2(sameValue(field->property(valueProperty(field).constData()), shown),
                 qPrintable(field->property(valueProperty(field).constData()).toString()));
        if (auto *input = qobject_cast<IntInputField *>(field)) {
            QCOMPARE(input->appendix(), suffix);
            QCOMPARE(input->minimum(), minimum);
            QCOMPARE(input->maximum(), maximum);
        }

        // Feet stand for fewer whole metres than were stored; every other field writes
        // nothing for the value it holds.
        if (metric != UnitHandler::Imperial || number != 3) {
            emitUnchanged(field);
            QCOMPARE(spies.emitted(), QStringList());
        }

        QVERIFY(editField(field, edited));
        const QVariant now = m_settings->property(name.constData());
        QVERIFY2(sameValue(now, expected), qPrintable(now.toString()));
        QCOMPARE(spies.emitted(), QStringList{setting + QStringLiteral("Changed 1")});
        QCOMPARE(storedValue(setting), storedBefore);

        emit form->save();
        QVERIFY(storedValue(setting) != storedBefore);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A choice of source reaches the sensor manager before the field's signal returns.
    void sourceSwitchesAtOnce()
    {
        m_settings->set_locationPluginType(SensorConstants::SPT_DefaultLocation);
        GenericFieldList *form = open();
        auto *provider = qobject_cast<ComboBoxField *>(form->at(1));
        QVERIFY(provider);
        QCOMPARE(provider->currentIndex(), 0);
        provider->set_currentIndex(1);
        QVERIFY(sensors()->currentSource());
        QCOMPARE(sensors()->currentSource()->pluginType(), SensorConstants::SPT_WebserverLocation);
        // An index outside the rows stores nothing.
        QSignalSpy changed(m_settings, &GlobalSettings::locationPluginTypeChanged);
        provider->set_currentIndex(5);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_settings->locationPluginType(), SensorConstants::SPT_WebserverLocation);
        delete form;
    }

    // Drawn (and saved) when the form first opens: on, with the address and its token,
    // following the port. Off empties the setting, hides the address and stays off at the
    // next opening; every switching on makes a new token.
    void token()
    {
        m_settings->set_locationWebserverToken(QString());
        GenericFieldList *form = open();
        auto *required = qobject_cast<CheckboxField *>(form->at(TOKEN_SWITCH));
        auto *request = qobject_cast<TextInputField *>(form->at(REQUEST_LINE));
        auto *port = qobject_cast<IntInputField *>(form->at(6));
        QVERIFY(required && request && port);
        const QString token = m_settings->locationWebserverToken();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch(), qPrintable(token));
        QCOMPARE(storedValue(QStringLiteral("locationWebserverToken")).toString(), token);
        QVERIFY(required->checked());
        QVERIFY(request->visible());
        QCOMPARE(request->text(), sensors()->locationWebserverRequestTemplate());
        QVERIFY(request->text().contains(QStringLiteral(":8080/?token=%1&lat={lat}&lon={lon}&ts={ts}").arg(token)));

        port->set_value(9090);
        QVERIFY(request->text().contains(QStringLiteral(":9090/?token=%1&").arg(token)));

        SettingsSpies spies(m_settings);
        required->set_checked(false);
        QCOMPARE(m_settings->locationWebserverToken(), QString());
        QVERIFY(m_settings->locationWebserverTokenCleared());
        QCOMPARE(spies.emitted(), QStringList({QStringLiteral("locationWebserverTokenChanged 1"),
                                               QStringLiteral("locationWebserverTokenClearedChanged 1")}));
        QVERIFY(!request->visible());
        QVERIFY(!request->text().contains(QLatin1String("token=")));
        emit form->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Switched off, it stays off.
        form = open();
        required = qobject_cast<CheckboxField *>(form->at(TOKEN_SWITCH));
        QVERIFY(!required->checked());
        QVERIFY(!form->at(REQUEST_LINE)->visible());
        QCOMPARE(m_settings->locationWebserverToken(), QString());
        required->set_checked(true);
        QVERIFY(!m_settings->locationWebserverTokenCleared());
        const QString second = m_settings->locationWebserverToken();
        QVERIFY(!second.isEmpty() && second != token);
        QVERIFY(form->at(REQUEST_LINE)->visible());
        required->set_checked(false);
        required->set_checked(true);
        QVERIFY(m_settings->locationWebserverToken() != second);
        emit form->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A form opened with a token set shows it on.
        form = open();
        QVERIFY(qobject_cast<CheckboxField *>(form->at(TOKEN_SWITCH))->checked());
        QVERIFY(form->at(REQUEST_LINE)->visible());
        delete form;
    }

    // Search toggles the search field only; Close saves the store and deletes the form and
    // both menu lists; cancel writes nothing but keeps the change in memory.
    void menusSaveAndCancel()
    {
        m_settings->set_gpsMinimumAccuracy(30);
        m_settings->saveSettings();
        MenuInfoItemList *bottom = nullptr;
        MenuInfoItemList *top = nullptr;
        QPointer<GenericFieldList> form = open(&bottom, &top);
        QVERIFY(form);
        QVERIFY(isSearchAndCloseMenus(top, bottom));

        SettingsSpies spies(m_settings);
        QSignalSpy toggled(form.data(), &GenericFieldList::toggleSearchField);
        emit top->at(0)->triggered();
        emit top->at(0)->triggered();
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(spies.emitted(), QStringList());

        qobject_cast<IntInputField *>(form->at(4))->set_value(50);
        QCOMPARE(storedValue(QStringLiteral("gpsMinimumAccuracy")).toInt(), 30);
        QPointer<MenuInfoItemList> bottomGuard(bottom);
        QPointer<MenuInfoItemList> topGuard(top);
        QSignalSpy finished(form.data(), &GenericFieldList::editingFinished);
        emit bottom->at(0)->triggered();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storedValue(QStringLiteral("gpsMinimumAccuracy")).toInt(), 50);
        TRY_VERIFY(!form && !bottomGuard && !topGuard);

        form = open(&bottom, &top);
        bottomGuard = bottom;
        topGuard = top;
        qobject_cast<IntInputField *>(form->at(4))->set_value(60);
        QSignalSpy cancelled(form.data(), &GenericFieldList::editingFinished);
        emit form->cancel();
        QCOMPARE(cancelled.count(), 1);
        TRY_VERIFY(!form && !bottomGuard && !topGuard);
        QCOMPARE(m_settings->gpsMinimumAccuracy(), 60);
        QCOMPARE(storedValue(QStringLiteral("gpsMinimumAccuracy")).toInt(), 50);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestSensorSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sensorsettings.moc"
