#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/abstractmanager.h"
#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "media/audiorecorderobject.h"
#include "search/routinginstruction.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

#include "formmanager.h"
#include "trackguidancetestsupport.h"

#include <memory>

using guidancetest::TestTrackRoutingProvider;

namespace {

/// The rows of the track provider's share of the form, counted from 1.
enum Row {
    WaypointOn = 1,
    WaypointDistance = 2,
    WaypointCount = 3,
    WaypointSound = 4,
    WaypointText = 5,
    WaypointButton = 6,
    CorridorOn = 7,
    CorridorInterval = 8,
    CorridorFrom = 9,
    CorridorTo = 10,
    CorridorSound = 11,
    CorridorText = 12,
    CorridorButton = 13,
    TurnOn = 14,
    Instructions = 15,
    TurnDistance = 16,
    TurnAngle = 17,
    TurnSound = 18,
    TurnLeft = 19,
    TurnRight = 20,
    TurnLeftButton = 21,
    TurnRightButton = 22,
};

/// The alert settings that decide what the form shows.
struct Switches {
    bool waypoint;
    bool waypointSound;
    bool corridor;
    bool corridorSound;
    bool turn;
    bool turnSound;
};

std::unique_ptr<Track> trackWithInstructions(bool withInstructions)
{
    auto track = guidancetest::makeTrack(guidancetest::walk({{0.0, 10}}, 50.0));
    if (withInstructions)
        track->getRoutingInstructions() << RoutingInstruction(RoutingInstruction::RI_TurnLeft, guidancetest::origin(),
                                                              QStringLiteral("Turn left"));
    return track;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(Switches)

/// The track provider's part of the guidance form: its rows in the user's units, which rows
/// each check box shows, the choice of a sound, and the settings stored when the form closes.
class TestTrackGuidanceForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void distancesCutBothWays_data();
    void distancesCutBothWays();
    void visibility_data();
    void visibility();
    void routeInstructionsHideTurnRows();
    void noInstructionsNeverShowSwitch();
    void handlersWriteAtOnce();

    void soundListCancelled();
    void soundFromFilePicker_data();
    void soundFromFilePicker();
    void soundFromRecorder_data();
    void soundFromRecorder();
    void turnButtonsChangeOwnFileOnly();
    void recordingAfterFormClosed();
    void recorderEndsWithProvider();

    void closeStoresSettings();

private:
    GenericFieldList *showForm(TrackRoutingProvider &provider);
    void apply(TrackRoutingProvider &provider, const Switches &switches);
    /// Answers the sound question of the button in row `row` with the list's row `choice`
    /// (-1: no row).
    void chooseSound(GenericFieldList *fields, int row, int choice);
    void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static GenericField *row(GenericFieldList *fields, int row) { return fields->at(row); }
    template<typename T>
    static T *rowAs(GenericFieldList *fields, int number)
    {
        return qobject_cast<T *>(row(fields, number));
    }
    static QList<int> visibleRows(GenericFieldList *fields);

    QTemporaryDir m_dir;
    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<FormManager> m_manager;
    QPointer<ListSelectionObject> m_selection;
    QPointer<FilePickerObject> m_picker;
    QPointer<AudioRecorderObject> m_recorder;
    // What the last picker asked for; it ends once answered.
    int m_pickersAsked = 0;
    QString m_pickerTitle;
    QString m_pickerStartPath;
    FilePickerObject::FileSelectionMode m_pickerMode = FilePickerObject::FSM_Multi;
    bool m_pickerPersistent = false;
    QList<FilePickerExtension> m_pickerExtensions;
};

void TestTrackGuidanceForm::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    DatabaseManager::init(m_dir.path(), QStringLiteral("guidanceform.db"));
    QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());
    m_settings = GlobalSettings::instance();
    QVERIFY(m_settings);
}

void TestTrackGuidanceForm::init()
{
    m_settings->set_distanceMetric(UnitConstants::Metric);
    m_manager = std::make_unique<FormManager>();
    connect(m_manager.get(), &AbstractManager::showListSelectionDialog, this,
            [this](ListSelectionObject *selection) { m_selection = selection; });
    connect(m_manager.get(), &AbstractManager::showAudioRecorder, this,
            [this](AudioRecorderObject *recorder) { m_recorder = recorder; });
    connect(m_manager.get(), &AbstractManager::requestFilePicker, this, [this](FilePickerObject *picker) {
        m_picker = picker;
        m_pickersAsked += 1;
        m_pickerTitle = picker->title();
        m_pickerStartPath = picker->startPath();
        m_pickerMode = picker->selectionMode();
        m_pickerPersistent = picker->persistentFile();
        m_pickerExtensions = picker->extensions();
        AppManager::showDesktopFilePicker(picker);
    });
}

void TestTrackGuidanceForm::cleanup()
{
    AppManager::desktopFileDialogs() = DesktopFileDialogs();
    m_manager.reset();
    processDeletes();
}

GenericFieldList *TestTrackGuidanceForm::showForm(TrackRoutingProvider &provider)
{
    GenericFieldList *shown = nullptr;
    const QMetaObject::Connection connection =
        connect(m_manager.get(), &AbstractManager::showFieldEdit, this,
                [&shown](const QString &, GenericFieldList *fields) { shown = fields; });
    provider.showSettings(m_manager.get());
    disconnect(connection);
    return shown;
}

void TestTrackGuidanceForm::apply(TrackRoutingProvider &provider, const Switches &switches)
{
    provider.setWaypointAlerts(switches.waypoint);
    provider.setWaypointUseSound(switches.waypointSound);
    provider.setCorridorAlerts(switches.corridor);
    provider.setCorridorUseSound(switches.corridorSound);
    provider.setTurnAlerts(switches.turn);
    provider.setTurnUseSound(switches.turnSound);
}

QList<int> TestTrackGuidanceForm::visibleRows(GenericFieldList *fields)
{
    QList<int> rows;
    for (int number = WaypointOn; number <= TurnRightButton; ++number) {
        if (row(fields, number)->visible())
            rows << number;
    }
    return rows;
}

void TestTrackGuidanceForm::chooseSound(GenericFieldList *fields, int number, int choice)
{
    m_selection = nullptr;
    emit rowAs<ButtonField>(fields, number)->clicked();
    QVERIFY(m_selection);
    QCOMPARE(m_selection->title(), Translator::instance()->strSelectSound());
    QCOMPARE(m_selection->selectionMode(), ListSelectionObject::SM_SingleSelection);
    QCOMPARE(m_selection->rows()->count(), 2);
    QCOMPARE(m_selection->rows()->at(0)->label(), Translator::instance()->strAudioRecorder());
    QCOMPARE(m_selection->rows()->at(1)->label(), Translator::instance()->strFileManager());
    KeyValueItem *item = choice < 0 ? nullptr : m_selection->rows()->at(choice);
    emit m_selection->finishedSingle(item);
    processDeletes();
    QVERIFY(!m_selection);
}

void TestTrackGuidanceForm::rows_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("appendix");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("visible");

    const Translator *t = Translator::instance();
    const int metric = UnitConstants::Metric;
    const int imperial = UnitConstants::Imperial;
    const int box = GenericField::FT_Checkbox;
    const int number = GenericField::FT_IntInput;
    const int text = GenericField::FT_TextInput;
    const int button = GenericField::FT_Button;
    const QString wp = t->strWaypoints();
    const QString cor = t->strRouteCorridor();
    const QString rt = t->strRouting();
    const QString selectLeft = QStringLiteral("%1 (%2)").arg(t->strSelectSound(), t->strTurnLeft());
    const QString selectRight = QStringLiteral("%1 (%2)").arg(t->strSelectSound(), t->strTurnRight());
    const QVariant none;

    // New provider: waypoint and route-range alerts on, turn alerts off, texts instead of sounds.
    QTest::newRow("1 enable waypoints") << metric << 1 << box << t->strEnable() << wp << 0 << 0 << "" << QVariant(true)
                                        << true;
    QTest::newRow("2 distance") << metric << 2 << number << t->strDistance() << wp << 10 << 10000 << "m"
                                << QVariant(200) << true;
    QTest::newRow("3 count") << metric << 3 << number << t->strAlertWaypointMaxCount() << wp << 0 << 1000 << ""
                             << QVariant(1) << true;
    QTest::newRow("4 sound") << metric << 4 << box << t->strUseSound() << wp << 0 << 0 << "" << QVariant(false) << true;
    QTest::newRow("5 text") << metric << 5 << text << t->strText() << wp << 0 << 0 << ""
                            << QVariant(t->strSpeak_CloseToWaypoint()) << true;
    QTest::newRow("6 select") << metric << 6 << button << t->strSelectSound() << wp << 0 << 0 << "" << none << false;
    QTest::newRow("7 enable range") << metric << 7 << box << t->strEnable() << cor << 0 << 0 << "" << QVariant(true)
                                    << true;
    QTest::newRow("8 interval") << metric << 8 << number << t->strAlertInterval() << cor << 10 << 10000
                                << t->strSecond() << QVariant(10) << true;
    QTest::newRow("9 from") << metric << 9 << number << t->strFrom() << cor << 10 << 10000 << "m" << QVariant(100)
                            << true;
    QTest::newRow("10 to") << metric << 10 << number << t->strTo() << cor << 10 << 10000 << "m" << QVariant(1000)
                           << true;
    QTest::newRow("11 sound") << metric << 11 << box << t->strUseSound() << cor << 0 << 0 << "" << QVariant(false)
                              << true;
    QTest::newRow("12 text") << metric << 12 << text << t->strText() << cor << 0 << 0 << ""
                             << QVariant(t->strSpeak_CorridorLeft()) << true;
    QTest::newRow("13 select") << metric << 13 << button << t->strSelectSound() << cor << 0 << 0 << "" << none << false;
    QTest::newRow("14 enable turns") << metric << 14 << box << t->strEnable() << rt << 0 << 0 << "" << QVariant(false)
                                     << true;
    QTest::newRow("15 instructions") << metric << 15 << box << t->strUseInstructionsFromRoute() << rt << 0 << 0 << ""
                                     << QVariant(false) << false;
    QTest::newRow("16 turn distance") << metric << 16 << number << t->strTurnByTurnAlertDistance() << rt << 10 << 10000
                                      << "m" << QVariant(200) << false;
    QTest::newRow("17 angle") << metric << 17 << number << t->strTurnAngleThreshold() << rt << 10 << 80 << "°"
                              << QVariant(45) << false;
    QTest::newRow("18 sound") << metric << 18 << box << t->strUseSound() << rt << 0 << 0 << "" << QVariant(false)
                              << false;
    QTest::newRow("19 left") << metric << 19 << text << t->strTurnLeft() << rt << 0 << 0 << ""
                             << QVariant(t->strSpeak_TurnLeft()) << false;
    QTest::newRow("20 right") << metric << 20 << text << t->strTurnRight() << rt << 0 << 0 << ""
                              << QVariant(t->strSpeak_TurnRight()) << false;
    QTest::newRow("21 select left") << metric << 21 << button << selectLeft << rt << 0 << 0 << "" << none << false;
    QTest::newRow("22 select right") << metric << 22 << button << selectRight << rt << 0 << 0 << "" << none << false;

    // Imperial units: distances in whole feet, the rest as it is.
    QTest::newRow("imperial 2 distance") << imperial << 2 << number << t->strDistance() << wp << 10 << 10000 << "ft"
                                         << QVariant(656) << true;
    QTest::newRow("imperial 3 count") << imperial << 3 << number << t->strAlertWaypointMaxCount() << wp << 0 << 1000
                                      << "" << QVariant(1) << true;
    QTest::newRow("imperial 8 interval") << imperial << 8 << number << t->strAlertInterval() << cor << 10 << 10000
                                         << t->strSecond() << QVariant(10) << true;
    QTest::newRow("imperial 9 from") << imperial << 9 << number << t->strFrom() << cor << 10 << 10000 << "ft"
                                     << QVariant(328) << true;
    QTest::newRow("imperial 10 to") << imperial << 10 << number << t->strTo() << cor << 10 << 10000 << "ft"
                                    << QVariant(3280) << true;
    QTest::newRow("imperial 16 turn distance") << imperial << 16 << number << t->strTurnByTurnAlertDistance() << rt
                                               << 10 << 10000 << "ft" << QVariant(656) << false;
    QTest::newRow("imperial 17 angle") << imperial << 17 << number << t->strTurnAngleThreshold() << rt << 10 << 80
                                       << "°" << QVariant(45) << false;
}

void TestTrackGuidanceForm::rows()
{
    QFETCH(int, metric);
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QString, section);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, appendix);
    QFETCH(QVariant, value);
    QFETCH(bool, visible);

    m_settings->set_distanceMetric(UnitConstants::DistanceMetric(metric));
    TestTrackRoutingProvider provider;
    provider.initialize();
    auto track = trackWithInstructions(false);
    provider.setTrack(track.get());
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);
    // The information line leads, the voice fields follow.
    QCOMPARE(fields->at(0)->fieldType(), GenericField::FT_InfoText);
    QVERIFY(fields->count() > TurnRightButton + 1);
    QCOMPARE(fields->at(TurnRightButton + 1)->section(), Translator::instance()->strVoice());

    GenericField *field = TestTrackGuidanceForm::row(fields, row);
    QCOMPARE(int(field->fieldType()), kind);
    QCOMPARE(field->label(), label);
    QCOMPARE(field->section(), section);
    QCOMPARE(field->visible(), visible);
    if (auto *number = qobject_cast<IntInputField *>(field)) {
        QCOMPARE(number->minimum(), minimum);
        QCOMPARE(number->maximum(), maximum);
        QCOMPARE(number->stepSize(), 1);
        QCOMPARE(number->appendix(), appendix);
        QCOMPARE(number->value(), value.toInt());
    } else if (auto *box = qobject_cast<CheckboxField *>(field)) {
        QCOMPARE(box->checked(), value.toBool());
    } else if (auto *text = qobject_cast<TextInputField *>(field)) {
        QCOMPARE(text->text(), value.toString());
    }
}

void TestTrackGuidanceForm::distancesCutBothWays_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");

    QTest::newRow("657 ft") << int(UnitConstants::Imperial) << int(WaypointDistance) << 657 << "t_wpdist" << 200;
    QTest::newRow("10 ft") << int(UnitConstants::Imperial) << int(CorridorFrom) << 10 << "t_corfrom" << 3;
    QTest::newRow("10000 ft") << int(UnitConstants::Imperial) << int(CorridorTo) << 10000 << "t_corto" << 3048;
    QTest::newRow("turn 330 ft") << int(UnitConstants::Imperial) << int(TurnDistance) << 330 << "t_rtalertdist" << 100;
    QTest::newRow("angle in feet") << int(UnitConstants::Imperial) << int(TurnAngle) << 60 << "t_rtangle" << 60;
    QTest::newRow("150 m") << int(UnitConstants::Metric) << int(WaypointDistance) << 150 << "t_wpdist" << 150;
    QTest::newRow("nautical 120 m") << int(UnitConstants::Nautic) << int(TurnDistance) << 120 << "t_rtalertdist" << 120;
}

void TestTrackGuidanceForm::distancesCutBothWays()
{
    QFETCH(int, metric);
    QFETCH(int, row);
    QFETCH(int, entered);
    QFETCH(QString, key);
    QFETCH(int, stored);

    m_settings->set_distanceMetric(UnitConstants::DistanceMetric(metric));
    TestTrackRoutingProvider provider;
    provider.initialize();
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);
    rowAs<IntInputField>(fields, row)->set_value(entered);
    QCOMPARE(provider.toMap().value(key).toInt(), stored);
}

void TestTrackGuidanceForm::visibility_data()
{
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<QList<int>>("opened");
    QTest::addColumn<int>("toggled");
    QTest::addColumn<QList<int>>("after");

    const Switches allOff{false, false, false, false, false, false};
    const Switches allOn{true, false, true, false, true, false};
    const Switches sounds{true, true, true, true, true, true};
    const QList<int> offRows{1, 7, 14};
    const QList<int> textRows{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20};
    const QList<int> soundRows{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 21, 22};

    QTest::newRow("waypoints on") << allOff << offRows << int(WaypointOn) << QList<int>{1, 2, 3, 4, 5, 7, 14};
    QTest::newRow("waypoints on with sound") << Switches{false, true, false, false, false, false} << offRows
                                             << int(WaypointOn) << QList<int>{1, 2, 3, 4, 6, 7, 14};
    QTest::newRow("waypoints off") << allOn << textRows << int(WaypointOn)
                                   << QList<int>{1, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20};
    QTest::newRow("waypoint sound on") << allOn << textRows << int(WaypointSound)
                                       << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20};
    QTest::newRow("waypoint sound off") << sounds << soundRows << int(WaypointSound)
                                        << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 21, 22};
    QTest::newRow("range on") << allOff << offRows << int(CorridorOn) << QList<int>{1, 7, 8, 9, 10, 11, 12, 14};
    QTest::newRow("range off with sound")
        << sounds << soundRows << int(CorridorOn) << QList<int>{1, 2, 3, 4, 6, 7, 14, 16, 17, 18, 21, 22};
    QTest::newRow("range sound on") << allOn << textRows << int(CorridorSound)
                                    << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20};
    QTest::newRow("turns on") << allOff << offRows << int(TurnOn) << QList<int>{1, 7, 14, 16, 17, 18, 19, 20};
    QTest::newRow("turns on with sound") << Switches{false, false, false, false, false, true} << offRows << int(TurnOn)
                                         << QList<int>{1, 7, 14, 16, 17, 18, 21, 22};
    QTest::newRow("turns off") << allOn << textRows << int(TurnOn)
                               << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14};
    QTest::newRow("turn sound on") << allOn << textRows << int(TurnSound)
                                   << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 21, 22};
    QTest::newRow("turn sound off") << sounds << soundRows << int(TurnSound)
                                    << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20};
}

void TestTrackGuidanceForm::visibility()
{
    QFETCH(Switches, switches);
    QFETCH(QList<int>, opened);
    QFETCH(int, toggled);
    QFETCH(QList<int>, after);

    TestTrackRoutingProvider provider;
    provider.initialize();
    apply(provider, switches);
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);
    QCOMPARE(visibleRows(fields), opened);

    auto *box = rowAs<CheckboxField>(fields, toggled);
    QVERIFY(box);
    QSignalSpy untouched(row(fields, WaypointOn), &GenericField::visibleChanged);
    box->set_checked(!box->checked());
    QCOMPARE(visibleRows(fields), after);
    QCOMPARE(untouched.count(), 0);
    box->set_checked(!box->checked());
    QCOMPARE(visibleRows(fields), opened);
}

void TestTrackGuidanceForm::routeInstructionsHideTurnRows()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    auto track = trackWithInstructions(true);
    provider.setTrack(track.get());
    QVERIFY(provider.useRouteInstructions());

    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);
    const QList<int> head{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
    QCOMPARE(visibleRows(fields), (head + QList<int>{14, 15}));

    auto *instructions = rowAs<CheckboxField>(fields, Instructions);
    instructions->set_checked(false);
    QVERIFY(!provider.useRouteInstructions());
    QCOMPARE(visibleRows(fields), (head + QList<int>{14, 15, 16, 17, 18, 19, 20}));

    rowAs<CheckboxField>(fields, TurnSound)->set_checked(true);
    QCOMPARE(visibleRows(fields), (head + QList<int>{14, 15, 16, 17, 18, 21, 22}));

    instructions->set_checked(true);
    QVERIFY(provider.useRouteInstructions());
    QCOMPARE(visibleRows(fields), (head + QList<int>{14, 15}));

    // Turning turn alerts off and on keeps the stored instructions' rule.
    auto *turnOn = rowAs<CheckboxField>(fields, TurnOn);
    turnOn->set_checked(false);
    QCOMPARE(visibleRows(fields), (head + QList<int>{14}));
    turnOn->set_checked(true);
    QCOMPARE(visibleRows(fields), (head + QList<int>{14, 15}));
}

void TestTrackGuidanceForm::noInstructionsNeverShowSwitch()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    auto track = trackWithInstructions(false);
    provider.setTrack(track.get());

    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);
    QSignalSpy shown(row(fields, Instructions), &GenericField::visibleChanged);
    QVERIFY(!row(fields, Instructions)->visible());
    auto *turnOn = rowAs<CheckboxField>(fields, TurnOn);
    turnOn->set_checked(false);
    turnOn->set_checked(true);
    rowAs<CheckboxField>(fields, TurnSound)->set_checked(true);
    QVERIFY(!row(fields, Instructions)->visible());
    QCOMPARE(shown.count(), 0);
    QVERIFY(row(fields, TurnDistance)->visible());
}

void TestTrackGuidanceForm::handlersWriteAtOnce()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);

    rowAs<CheckboxField>(fields, WaypointOn)->set_checked(false);
    rowAs<IntInputField>(fields, WaypointCount)->set_value(7);
    rowAs<CheckboxField>(fields, WaypointSound)->set_checked(true);
    rowAs<TextInputField>(fields, WaypointText)->set_text(QStringLiteral("Near %1"));
    rowAs<CheckboxField>(fields, CorridorOn)->set_checked(false);
    rowAs<IntInputField>(fields, CorridorInterval)->set_value(45);
    rowAs<CheckboxField>(fields, CorridorSound)->set_checked(true);
    rowAs<TextInputField>(fields, CorridorText)->set_text(QStringLiteral("Off the route"));
    rowAs<CheckboxField>(fields, TurnOn)->set_checked(true);
    rowAs<CheckboxField>(fields, TurnSound)->set_checked(true);
    rowAs<TextInputField>(fields, TurnLeft)->set_text(QStringLiteral("Left %1"));
    rowAs<TextInputField>(fields, TurnRight)->set_text(QStringLiteral("Right %1"));

    QVERIFY(!provider.waypointAlerts());
    QCOMPARE(provider.waypointMaxCount(), 7);
    QVERIFY(provider.waypointUseSound());
    QCOMPARE(provider.waypointText(), QStringLiteral("Near %1"));
    QVERIFY(!provider.corridorAlerts());
    QCOMPARE(provider.corridorAlertInterval(), 45);
    QVERIFY(provider.corridorUseSound());
    QCOMPARE(provider.corridorText(), QStringLiteral("Off the route"));
    QVERIFY(provider.turnAlerts());
    QVERIFY(provider.turnUseSound());
    QCOMPARE(provider.turnTextLeft(), QStringLiteral("Left %1"));
    QCOMPARE(provider.turnTextRight(), QStringLiteral("Right %1"));
}

void TestTrackGuidanceForm::soundListCancelled()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setWaypointSoundFile(QStringLiteral("/sounds/old.wav"));
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);

    m_pickersAsked = 0;
    chooseSound(fields, WaypointButton, -1);
    QCOMPARE(m_pickersAsked, 0);
    QVERIFY(!m_recorder);
    QCOMPARE(provider.waypointSoundFile(), QStringLiteral("/sounds/old.wav"));
}

void TestTrackGuidanceForm::soundFromFilePicker_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cancelled") << QString() << QStringLiteral("/sounds/old.wav");
    QTest::newRow("picked") << QStringLiteral("/sounds/bell.ogg") << QStringLiteral("/sounds/bell.ogg");
}

void TestTrackGuidanceForm::soundFromFilePicker()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    m_settings->update_lastMediaImportPath(m_dir.path());
    QString askedFolder;
    QString askedCaption;
    AppManager::desktopFileDialogs().openFile = [&](const QString &caption, const QString &folder, const QString &) {
        askedCaption = caption;
        askedFolder = folder;
        return answer;
    };
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setCorridorSoundFile(QStringLiteral("/sounds/old.wav"));
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);

    m_pickersAsked = 0;
    chooseSound(fields, CorridorButton, 1);
    QCOMPARE(m_pickersAsked, 1);
    QCOMPARE(m_pickerTitle, Translator::instance()->strSelect());
    QCOMPARE(m_pickerStartPath, m_dir.path());
    QCOMPARE(m_pickerMode, FilePickerObject::FSM_Single);
    QVERIFY(m_pickerPersistent);
    QCOMPARE(m_pickerExtensions, FilePickerObject::getAudioExtensions(true));
    QCOMPARE(askedCaption, Translator::instance()->strSelect());
    QCOMPARE(askedFolder, m_dir.path());
    QCOMPARE(provider.corridorSoundFile(), expected);
    processDeletes();
    QVERIFY(!m_picker);
    QVERIFY(!m_recorder);
}

void TestTrackGuidanceForm::soundFromRecorder_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left without recording") << QString() << QStringLiteral("/sounds/old.wav");
    QTest::newRow("recorded") << QStringLiteral("/media/note.wav") << QStringLiteral("/media/note.wav");
}

void TestTrackGuidanceForm::soundFromRecorder()
{
    QFETCH(QString, recorded);
    QFETCH(QString, expected);

    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setWaypointUseSound(true);
    provider.setWaypointSoundFile(QStringLiteral("/sounds/old.wav"));
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);

    m_pickersAsked = 0;
    chooseSound(fields, WaypointButton, 0);
    QCOMPARE(m_pickersAsked, 0);
    QVERIFY(m_recorder);
    QCOMPARE(m_recorder->parent(), &provider);
    emit m_recorder->finished(recorded);
    QCOMPARE(provider.waypointSoundFile(), expected);
    processDeletes();
    QVERIFY(!m_recorder);
}

void TestTrackGuidanceForm::turnButtonsChangeOwnFileOnly()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    provider.setTurnUseSound(true);
    provider.setTurnSoundFileLeft(QStringLiteral("/sounds/left.wav"));
    provider.setTurnSoundFileRight(QStringLiteral("/sounds/right.wav"));
    GenericFieldList *fields = showForm(provider);
    QVERIFY(fields);

    chooseSound(fields, TurnLeftButton, 0);
    QVERIFY(m_recorder);
    emit m_recorder->finished(QStringLiteral("/media/new-left.wav"));
    QCOMPARE(provider.turnSoundFileLeft(), QStringLiteral("/media/new-left.wav"));
    QCOMPARE(provider.turnSoundFileRight(), QStringLiteral("/sounds/right.wav"));

    chooseSound(fields, TurnRightButton, 0);
    QVERIFY(m_recorder);
    emit m_recorder->finished(QStringLiteral("/media/new-right.wav"));
    QCOMPARE(provider.turnSoundFileLeft(), QStringLiteral("/media/new-left.wav"));
    QCOMPARE(provider.turnSoundFileRight(), QStringLiteral("/media/new-right.wav"));
    QVERIFY(provider.waypointSoundFile().isEmpty());
    QVERIFY(provider.corridorSoundFile().isEmpty());
}

void TestTrackGuidanceForm::recordingAfterFormClosed()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setCorridorUseSound(true);
    QPointer<GenericFieldList> fields = showForm(provider);
    QVERIFY(fields);

    chooseSound(fields, CorridorButton, 0);
    QVERIFY(m_recorder);
    emit fields->cancel();
    processDeletes();
    QVERIFY(!fields);
    QVERIFY(m_recorder);
    emit m_recorder->finished(QStringLiteral("/media/late.wav"));
    QCOMPARE(provider.corridorSoundFile(), QStringLiteral("/media/late.wav"));
}

void TestTrackGuidanceForm::recorderEndsWithProvider()
{
    auto provider = std::make_unique<TestTrackRoutingProvider>();
    provider->initialize();
    GenericFieldList *fields = showForm(*provider);
    QVERIFY(fields);

    chooseSound(fields, WaypointButton, 0);
    QVERIFY(m_recorder);
    // The request is the provider's: a dialog still open can no longer answer into it.
    provider.reset();
    QVERIFY(!m_recorder);
}

void TestTrackGuidanceForm::closeStoresSettings()
{
    m_settings->set_distanceMetric(UnitConstants::Imperial);
    TestTrackRoutingProvider prototype;
    const QList<AbstractDatabaseStorageItem *> before = DatabaseManager::instance()->loadStorageItems(&prototype);
    for (AbstractDatabaseStorageItem *item : before)
        QVERIFY(DatabaseManager::instance()->deleteStorageItem(item));
    qDeleteAll(before);

    TestTrackRoutingProvider provider;
    provider.initialize();
    MenuInfoItemList *buttons = nullptr;
    GenericFieldList *fields = nullptr;
    connect(m_manager.get(), &AbstractManager::showFieldEdit, this,
            [&](const QString &, GenericFieldList *shown, MenuInfoItemList *bottom) {
                fields = shown;
                buttons = bottom;
            });
    provider.showSettings(m_manager.get());
    QVERIFY(fields && buttons);

    rowAs<IntInputField>(fields, WaypointDistance)->set_value(1000);
    rowAs<TextInputField>(fields, WaypointText)->set_text(QStringLiteral("Waypoint %1 ahead"));
    rowAs<IntInputField>(fields, CorridorFrom)->set_value(500);
    rowAs<IntInputField>(fields, CorridorTo)->set_value(2000);
    rowAs<CheckboxField>(fields, TurnOn)->set_checked(true);
    rowAs<IntInputField>(fields, TurnAngle)->set_value(30);
    rowAs<IntInputField>(fields, TurnDistance)->set_value(100);

    MenuInfoItem *close = nullptr;
    for (int i = 0; i < buttons->count(); ++i) {
        if (buttons->at(i)->title() == Translator::instance()->strClose())
            close = buttons->at(i);
    }
    QVERIFY(close);
    emit close->triggered();
    processDeletes();

    const QList<AbstractDatabaseStorageItem *> loaded = DatabaseManager::instance()->loadStorageItems(&prototype);
    QCOMPARE(loaded.size(), 1);
    auto *copy = qobject_cast<TrackRoutingProvider *>(loaded.first());
    QVERIFY(copy);
    QCOMPARE(copy->waypointDistance(), 304);
    QCOMPARE(copy->waypointText(), QStringLiteral("Waypoint %1 ahead"));
    QCOMPARE(copy->corridorFrom(), 152);
    QCOMPARE(copy->corridorTo(), 609);
    QVERIFY(copy->turnAlerts());
    QCOMPARE(copy->turnAngle(), 30);
    QCOMPARE(copy->turnAlertDistance(), 30);
    QCOMPARE(copy->toMap(), provider.toMap());
    QVERIFY(DatabaseManager::instance()->deleteStorageItem(copy));
    qDeleteAll(loaded);
}

QTEST_MAIN(TestTrackGuidanceForm)
#include "tst_trackguidanceform.moc"
