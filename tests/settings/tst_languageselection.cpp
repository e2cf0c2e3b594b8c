#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "settings/globalsettings.h"
#include "ui/translator.h"

// Language selection with the program's own catalogues, on a system whose language is German
// as used in Germany (set before the application object exists, see main below).
class TestLanguageSelection : public QObject
{
    Q_OBJECT

private:
    static GlobalSettings *reload()
    {
        delete GlobalSettings::instance();
        return GlobalSettings::instance();
    }

    static QString cancelText() { return Translator::instance()->strCancel(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test clears the settings store of HOME");
        QCOMPARE(QLocale::system().bcp47Name(), QStringLiteral("de-AT"));
    }

    void init()
    {
        QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        store.clear();
    }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void loadingFollowsTheSystemLanguage()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.settings.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "Ratio: 1");
        QTest::ignoreMessage(QtDebugMsg, "Auto language: de-AT, de");
        GlobalSettings *settings = reload();
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(settings->preferedLanguage(), QStringLiteral("de"));
        QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    }

    void loadingSelectsTheStoredLanguage()
    {
        {
            QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
            store.setValue("preferedLanguage", "fr");
        }
        GlobalSettings *settings = reload();
        QCOMPARE(settings->preferedLanguage(), QStringLiteral("fr"));
        QCOMPARE(cancelText(), QStringLiteral("Annuler"));
    }

    void selectLanguage_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("signalled");
        // Qt's own text of the standard Yes button.
        QTest::addColumn<QString>("yes");

        QTest::newRow("fr") << "de"
                            << "fr"
                            << "Annuler"
                            << "fr" << true << "&Oui";
        QTest::newRow("fr again") << "fr"
                                  << "fr"
                                  << "Annuler"
                                  << "fr" << false << "&Oui";
        QTest::newRow("en after de") << "de"
                                     << "en"
                                     << "Cancel"
                                     << "en" << true << "&Yes";
        QTest::newRow("pt has no catalogue") << "fr"
                                             << "pt"
                                             << "Cancel"
                                             << "pt" << true << "&Sim";
        QTest::newRow("automatic") << "fr"
                                   << ""
                                   << "Abbrechen"
                                   << "de" << true << "&Ja";
        QTest::newRow("automatic when already de") << "de"
                                                   << ""
                                                   << "Abbrechen"
                                                   << "de" << false << "&Ja";
    }

    void selectLanguage()
    {
        QFETCH(QString, before);
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        QFETCH(QString, stored);
        QFETCH(bool, signalled);
        QFETCH(QString, yes);
        GlobalSettings *settings = reload();
        settings->selectLanguage(before);
        QSignalSpy languageSpy(settings, &GlobalSettings::preferedLanguageChanged);
        QSignalSpy textSpy(Translator::instance(), &Translator::strCancelChanged);
        settings->selectLanguage(code);
        QCOMPARE(cancelText(), cancel);
        QCOMPARE(settings->preferedLanguage(), stored);
        QCOMPARE(languageSpy.count(), signalled ? 1 : 0);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
        QCOMPARE(textSpy.count(), cancel
                                          == (before == "fr"   ? "Annuler"
                                              : before == "de" ? "Abbrechen"
                                                               : "Cancel")
                                      ? 0
                                      : 1);
    }

    void theTranslatorLeavesWithTheSettings()
    {
        GlobalSettings *settings = reload();
        settings->selectLanguage("fr");
        settings->selectLanguage("de");
        settings->selectLanguage("fr");
        QCOMPARE(QCoreApplication::translate("Translator", "Cancel"), QStringLiteral("Annuler"));
        delete settings;
        QCOMPARE(QCoreApplication::translate("Translator", "Cancel"), QStringLiteral("Cancel"));
    }
};

int main(int argc, char *argv[])
{
    // The system language is read from the environment when it is first needed.
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "de_AT.UTF-8");
    qputenv("LC_MESSAGES", "de_AT.UTF-8");
    qputenv("LANG", "de_AT.UTF-8");
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    TestLanguageSelection test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languageselection.moc"
