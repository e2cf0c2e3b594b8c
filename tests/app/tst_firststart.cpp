#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QVersionNumber>

#include <memory>

#include "app/appconstants.h"
#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsformtesting.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/urlcatcher.h"
#include "support/userguidepage.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"

Q_DECLARE_METATYPE(GenericField::FieldType)

// The first-start wizard, the changelog dialog and the information page.
class TestFirstStart : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;

    // Runs the private slot and returns the form it asked QML to show as a dialog.
    GenericFieldList *openDialog(const char *slot, const QString &title)
    {
        return openFieldEditDialog(m_manager.get(), slot, title);
    }

    // "label|footer|section" of every changelog entry of the form, from row first on.
    static QStringList entries(GenericFieldList *form, int first = 0)
    {
        QStringList texts;
        for (int row = first; row < form->count(); ++row) {
            auto *entry = qobject_cast<HeaderFooterTextField *>(form->at(row));
            texts << (entry ? entry->label() + QLatin1Char('|') + entry->footer() + QLatin1Char('|') + entry->section()
                            : QStringLiteral("not an entry"));
        }
        return texts;
    }

    static void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<ColorObject *>();
        m_settings = GlobalSettings::instance();
        m_manager = std::make_unique<AppManager>();
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void changelogParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("marker, header, text, second header")
            << "##---##\r\n1.1 (02-01-2026)\r\n##---##\r\n- a\r\n- b\r\n\r\n##---##\r\n1.0 (01-01-2026)\r\n"
            << QStringList{"1.1 (02-01-2026)|- a\r\n- b|"};
        QTest::newRow("no marker") << "1.0 (01-01-2026)\r\n- a\r\n" << QStringList();
        QTest::newRow("two pieces without a leading marker") << "1.0\r\n##---##\r\n- a" << QStringList{"1.0|- a|"};
        QTest::newRow("white-space header") << "##---##\r\n  \r\n##---##\r\n- a\r\n" << QStringList{"|- a|"};
        QTest::newRow("white-space text") << "##---##1.0##---## \t " << QStringList{"1.0||"};
        QTest::newRow("line ends and blank lines trimmed")
            << "##---##\r\n\r\n2.0 (03-04-2026)\r\n\r\n##---##\r\n\r\n- x\r\n\r\n"
            << QStringList{"2.0 (03-04-2026)|- x|"};
        QTest::newRow("odd piece count") << "##---##A##---##a##---##B##---##b##---##C" << QStringList{"A|a|", "B|b|"};
        QTest::newRow("empty pieces between markers") << "##---####---##A##---####---##a" << QStringList{"A|a|"};
        QTest::newRow("unreadable") << QString() << QStringList();
    }

    // The changelog dialog lists one entry per pair of pieces, without a section.
    void changelogParsing()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        std::function<QString(const QString &)> original = AppManager::changelogReader();
        QStringList paths;
        AppManager::changelogReader() = [&text, &paths](const QString &path) {
            paths << path;
            return text;
        };
        GenericFieldList *form = openDialog("showStartScreenInfo", QStringLiteral("Changelog"));
        AppManager::changelogReader() = original;
        QVERIFY(form);
        QCOMPARE(paths, QStringList{QStringLiteral(":/app_changelog_win.txt")});
        QCOMPARE(entries(form), expected);
        delete form;
    }

    // The compiled-in changelog: CR LF lines starting with the marker, newest version first
    // (the current one on top), each entry a "version (dd-mm-yyyy)" label and "- " lines.
    void compiledChangelog()
    {
        QFile resource(AppManager::CHANGELOG_RESOURCE);
        AppManager::changelogReader()(AppManager::CHANGELOG_RESOURCE);
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        QVERIFY(bytes.startsWith("##---##\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

        GenericFieldList *form = openDialog("showStartScreenInfo", QStringLiteral("Changelog"));
        QVERIFY(form);
        QVERIFY(form->count() >= 1);
        const QRegularExpression header(QStringLiteral("^(\\d+\\.\\d+\\.\\d+) \\((\\d\\d-\\d\\d-\\d{4})\\)$"));
        QVersionNumber previous;
        for (int row = 0; row < form->count(); ++row) {
            auto *entry = qobject_cast<HeaderFooterTextField *>(form->at(row));
            QVERIFY(entry);
            const QRegularExpressionMatch match = header.match(entry->label());
            QVERIFY2(match.hasMatch(), qPrintable(entry->label()));
            QVERIFY(QDate::fromString(match.captured(2), QStringLiteral("dd-MM-yyyy")).isValid());
            const QVersionNumber version = QVersionNumber::fromString(match.captured(1));
            if (row == 0) {
                QCOMPARE(version.majorVersion() * 100 + version.minorVersion() * 10 + version.microVersion(),
                         AppManager::CURRENT_APP_VERSION);
            } else {
                QVERIFY(version < previous);
            }
            previous = version;
            QCOMPARE(entry->footer(), entry->footer().trimmed());
            for (const QString &line : entry->footer().split(QStringLiteral("\r\n")))
                QVERIFY2(line.startsWith(QLatin1String("- ")), qPrintable(line));
            QCOMPARE(entry->section(), QString());
        }
        delete form;
    }

    // The changelog dialog closes by save or cancel: editingFinished, then deleted.
    void changelogDialogCloses_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }
    void changelogDialogCloses()
    {
        QFETCH(bool, save);
        QPointer<GenericFieldList> form = openDialog("showStartScreenInfo", QStringLiteral("Changelog"));
        QVERIFY(form);
        QCOMPARE(closeForm(form, save), 1);
        deleteDeferred();
        QVERIFY(!form);
    }

    void wizardFields()
    {
        m_settings->set_distanceMetric(UnitHandler::Imperial);
        m_settings->set_temperatureUnit(UnitHandler::Kelvin);
        m_settings->set_globalStyle(AppConstants::ST_Light);
        m_settings->set_globalStyleColor(QColor(Qt::darkCyan));
        m_settings->set_globalButtonColor(QColor(Qt::black));
        SettingsSpies spies(m_settings);
        GenericFieldList *form = openDialog("showFirstStartWizard", QStringLiteral("Settings"));
        QVERIFY(form);
        QCOMPARE(spies.emitted(), QStringList());
        QCOMPARE(form->count(), 6);

        const QList<std::tuple<QString, GenericField::FieldType, QString, QVariant>> expected{
            {"Please select your preferred settings. All settings can also be changed later in the settings menu.",
             GenericField::FT_InfoText, "", QVariant()},
            {"Distance metric", GenericField::FT_ComboBox, "Units", 1},
            {"Temperature unit", GenericField::FT_ComboBox, "Units", 2},
            {"Light theme", GenericField::FT_Checkbox, "Design", true},
            {"Theme accent color", GenericField::FT_ColorSelection, "Design", QColor(Qt::darkCyan)},
            {"Front button color", GenericField::FT_ColorSelection, "Design", QColor(Qt::black)}};
        for (int row = 0; row < form->count(); ++row) {
            GenericField *field = form->at(row);
            QCOMPARE(field->label(), std::get<0>(expected.at(row)));
            QCOMPARE(field->fieldType(), std::get<1>(expected.at(row)));
            QCOMPARE(field->section(), std::get<2>(expected.at(row)));
            QVERIFY(field->enabled());
            QVERIFY(!field->readonly());
            if (std::get<3>(expected.at(row)).isValid())
                QVERIFY(sameValue(field->property(valueProperty(field).constData()), std::get<3>(expected.at(row))));
        }

        // The unit combo boxes store the chosen row's value.
        QVERIFY(editField(form->at(1), 0));
        QCOMPARE(m_settings->distanceMetric(), UnitHandler::Metric);
        QVERIFY(editField(form->at(2), 1));
        QCOMPARE(m_settings->temperatureUnit(), UnitHandler::Fahrenheit);
        QStringList emitted = spies.emitted();
        emitted.sort();
        QCOMPARE(emitted, QStringList({"distanceMetricChanged 1", "temperatureUnitChanged 1"}));

        // Colour fields ask for the picker through the manager.
        QSignalSpy picker(m_manager.get(), &AbstractManager::showColorPicker);
        qobject_cast<ColorField *>(form->at(4))->requestColorPicker();
        qobject_cast<ColorField *>(form->at(5))->requestColorPicker();
        QCOMPARE(picker.count(), 2);
        delete form;
    }

    void wizardColours_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QColor>("picked");
        QTest::addColumn<bool>("changed");
        QTest::newRow("accent colour") << 4 << "globalStyleColor" << QColor(Qt::magenta) << true;
        QTest::newRow("accent colour it already has") << 4 << "globalStyleColor" << QColor(Qt::darkCyan) << false;
        QTest::newRow("button colour") << 5 << "globalButtonColor" << QColor(Qt::red) << true;
        QTest::newRow("button colour it already has") << 5 << "globalButtonColor" << QColor(Qt::black) << false;
    }
    void wizardColours()
    {
        QFETCH(int, row);
        QFETCH(QString, setting);
        QFETCH(QColor, picked);
        QFETCH(bool, changed);
        m_settings->set_globalStyleColor(QColor(Qt::darkCyan));
        m_settings->set_globalButtonColor(QColor(Qt::black));
        GenericFieldList *form = openDialog("showFirstStartWizard", QStringLiteral("Settings"));
        QVERIFY(form);
        SettingsSpies spies(m_settings);
        auto *field = qobject_cast<ColorField *>(form->at(row));
        QVERIFY(field);
        // The picked colour reaches the field; a second signal of the same colour changes nothing.
        field->set_color(picked);
        emit field->colorChanged(picked);
        QCOMPARE(m_settings->property(setting.toLatin1().constData()).value<QColor>(), picked);
        QCOMPARE(spies.emitted(), changed ? QStringList{setting + QStringLiteral("Changed 1")} : QStringList());
        delete form;
    }

    // The theme switch stores the style and the button colour that suits it, replacing a
    // colour picked before; each setting signals once.
    void wizardLightTheme_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("button");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("expectedStyle");
        QTest::addColumn<QColor>("expectedButton");
        QTest::addColumn<QStringList>("emitted");

        const int dark = AppConstants::ST_Dark;
        const int light = AppConstants::ST_Light;
        const QStringList both{"globalButtonColorChanged 1", "globalStyleChanged 1"};
        QTest::newRow("dark to light") << dark << QColor(Qt::white) << true << light << QColor(Qt::black) << both;
        QTest::newRow("light to dark") << light << QColor(Qt::black) << false << dark << QColor(Qt::white) << both;
        QTest::newRow("picked colour replaced")
            << dark << QColor(Qt::red) << true << light << QColor(Qt::black) << both;
        QTest::newRow("button already black")
            << dark << QColor(Qt::black) << true << light << QColor(Qt::black) << QStringList{"globalStyleChanged 1"};
    }
    void wizardLightTheme()
    {
        QFETCH(int, style);
        QFETCH(QColor, button);
        QFETCH(bool, checked);
        QFETCH(int, expectedStyle);
        QFETCH(QColor, expectedButton);
        QFETCH(QStringList, emitted);
        m_settings->set_globalStyle(AppConstants::GlobalStyle(style));
        m_settings->set_globalButtonColor(button);
        GenericFieldList *form = openDialog("showFirstStartWizard", QStringLiteral("Settings"));
        QVERIFY(form);
        SettingsSpies spies(m_settings);
        auto *lightTheme = qobject_cast<CheckboxField *>(form->at(3));
        auto *buttonColor = qobject_cast<ColorField *>(form->at(5));
        QVERIFY(lightTheme && buttonColor);
        QVERIFY(lightTheme->set_checked(checked));
        QCOMPARE(int(m_settings->globalStyle()), expectedStyle);
        QCOMPARE(m_settings->globalButtonColor(), expectedButton);
        QCOMPARE(buttonColor->color(), expectedButton);
        QStringList actual = spies.emitted();
        actual.sort();
        QCOMPARE(actual, emitted);
        delete form;
    }

    // Save and cancel both finish and delete the wizard; neither writes the store, and the
    // choices stay in effect.
    void wizardCloses_data() { changelogDialogCloses_data(); }
    void wizardCloses()
    {
        QFETCH(bool, save);
        m_settings->set_globalStyle(AppConstants::ST_Dark);
        m_settings->saveSettings();
        QSettings store;
        store.setValue(QStringLiteral("testMarker"), true);
        store.sync();
        QPointer<GenericFieldList> form = openDialog("showFirstStartWizard", QStringLiteral("Settings"));
        QVERIFY(form);
        qobject_cast<CheckboxField *>(form->at(3))->set_checked(true);
        QCOMPARE(closeForm(form, save), 1);
        deleteDeferred();
        QVERIFY(!form);
        store.sync();
        QVERIFY(store.contains(QStringLiteral("testMarker")));
        QCOMPARE(m_settings->globalStyle(), AppConstants::ST_Light);
        store.remove(QStringLiteral("testMarker"));
    }

    // Copyright, the three web pages and the changelog in its own section; Close saves and
    // deletes the form and its menu list.
    void infoPage()
    {
        MenuInfoItemList *bottomMenus = nullptr;
        MenuInfoItemList unset;
        MenuInfoItemList *topMenus = &unset;
        QPointer<GenericFieldList> form =
            openFieldEdit(m_manager.get(), "showInfoPage", QStringLiteral("Info"), &bottomMenus, &topMenus);
        QPointer<MenuInfoItemList> bottom = bottomMenus;
        QVERIFY(form && bottom);
        QVERIFY(!topMenus);

        QVERIFY(form->count() > 4);
        QCOMPARE(form->at(0)->fieldType(), GenericField::FT_Generic);
        QVERIFY(form->at(0)->label().contains(QLatin1String("2026")));
        QCOMPARE(form->at(0)->section(), QString());
        QStringList buttons;
        UrlCatcher urls({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
        for (int row = 1; row <= 3; ++row) {
            auto *button = qobject_cast<ButtonField *>(form->at(row));
            QVERIFY(button);
            QCOMPARE(button->section(), QString());
            buttons << button->label();
            emit button->clicked();
        }
        QCOMPARE(buttons, QStringList({"Website", "Contact us", "Privacy"}));
        // The program has no web site: the buttons open the pages of its own guide.
        QCOMPARE(urls.urls.size(), 3);
        QVERIFY(isUserGuidePage(urls.urls.at(0), UserGuide::GETTING_STARTED));
        QVERIFY(isUserGuidePage(urls.urls.at(1), UserGuide::GETTING_STARTED));
        QVERIFY(isUserGuidePage(urls.urls.at(2), UserGuide::PRIVACY));

        GenericFieldList *dialog = openDialog("showStartScreenInfo", QStringLiteral("Changelog"));
        QStringList changelog = entries(dialog);
        for (QString &entry : changelog)
            entry += QStringLiteral("Changelog");
        QCOMPARE(entries(form, 4), changelog);
        delete dialog;

        QCOMPARE(bottom->count(), 1);
        QCOMPARE(bottom->at(0)->title(), QStringLiteral("Close"));
        QCOMPARE(bottom->at(0)->icon(), QString());
        QCOMPARE(bottom->at(0)->menuItemType(), MenuInfoItem::MT_Button);
        QSignalSpy saved(form.data(), &GenericFieldList::save);
        QSignalSpy finished(form.data(), &GenericFieldList::editingFinished);
        emit bottom->at(0)->triggered();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(finished.count(), 1);
        deleteDeferred();
        QVERIFY(!form && !bottom);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestFirstStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firststart.moc"
