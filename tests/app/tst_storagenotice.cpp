#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

// What a user reads about a database that cannot be used, or about a restore file: the
// program's own words naming the file and what to do, before any other first-start
// question, and none of the storage layer's technical detail.
class TestStorageNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<QuestionObject *>();
        QVERIFY(m_dir.isValid());
    }

    void noticeText_data()
    {
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QStringList>("expected");

        const Translator *texts = Translator::instance();
        const QString folder = QDir::toNativeSeparators(QStringLiteral("/data/Vordanthis"));
        QTest::newRow("all well") << true << false << int(DatabaseRestore::RR_None) << QString() << QStringList();
        QTest::newRow("restored") << true << false << int(DatabaseRestore::RR_None)
                                  << QStringLiteral("/data/Vordanthis/maindb_replaced.sqlite")
                                  << QStringList{texts->strDatabaseRestored().arg(
                                         QStringLiteral("maindb_replaced.sqlite"), folder)};
        QTest::newRow("restore refused") << true << false << int(DatabaseRestore::RR_Damaged) << QString()
                                         << QStringList{texts->strDatabaseRestoreRefused().arg(
                                                QStringLiteral("maindb_import.sqlite"), folder)};
        QTest::newRow("restore of a newer version")
            << true << false << int(DatabaseRestore::RR_NewerVersion) << QString()
            << QStringList{texts->strDatabaseRestoreRefused().arg(QStringLiteral("maindb_import.sqlite"), folder)};
        QTest::newRow("restore not moved")
            << true << false << int(DatabaseRestore::RR_RenameFailed) << QString()
            << QStringList{texts->strDatabaseRestoreFailed().arg(QStringLiteral("maindb_import.sqlite"), folder)};
        QTest::newRow("cannot open") << false << false << int(DatabaseRestore::RR_None) << QString()
                                     << QStringList{texts->strDatabaseCannotOpen().arg(QStringLiteral("maindb.sqlite"),
                                                                                       folder)};
        QTest::newRow("read-only") << false << true << int(DatabaseRestore::RR_None) << QString()
                                   << QStringList{
                                          texts->strDatabaseReadOnly().arg(QStringLiteral("maindb.sqlite"), folder)};
        QTest::newRow("restore refused and cannot open")
            << false << false << int(DatabaseRestore::RR_NotADatabase) << QString()
            << QStringList{texts->strDatabaseRestoreRefused().arg(QStringLiteral("maindb_import.sqlite"), folder),
                           texts->strDatabaseCannotOpen().arg(QStringLiteral("maindb.sqlite"), folder)};
    }
    void noticeText()
    {
        QFETCH(bool, usable);
        QFETCH(bool, readOnly);
        QFETCH(int, reason);
        QFETCH(QString, replaced);
        QFETCH(QStringList, expected);
        QCOMPARE(AppManager::storageNoticeText(QStringLiteral("/data/Vordanthis/maindb.sqlite"), usable, readOnly,
                                               DatabaseRestore::Reason(reason), replaced),
                 expected.join(QStringLiteral("\n\n")));
    }

    // A restore file that is no database and a database file that cannot be opened, at a
    // first start: the notice is the first question, and the getting-started question waits
    // for its answer.
    void noticeComesFirst()
    {
        const QString folder = m_dir.path();
        {
            QFile restore(DatabaseManager::importDatabasePath(folder));
            QVERIFY(restore.open(QIODevice::WriteOnly));
            restore.write("not a database at all");
        }
        QVERIFY(QDir(folder).mkdir(QStringLiteral("maindb.sqlite")));
        DatabaseManager::init(folder, QStringLiteral("maindb.sqlite"));
        QVERIFY(!DatabaseManager::instance()->openError().isEmpty());
        QVERIFY(!DatabaseManager::instance()->restoreError().isEmpty());

        GlobalSettings::instance()->update_lastAppVersion(1);
        AppManager manager;
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QVERIFY(manager.set_appState(AppManager::AS_Initialized));

        QCOMPARE(questions.count(), 1);
        QCOMPARE(messages.count(), 0);
        QPointer<QuestionObject> notice = questions.first().first().value<QuestionObject *>();
        QVERIFY(notice);
        QCOMPARE(notice->questionType(), QuestionObject::QT_Ok);
        QCOMPARE(notice->title(), Translator::instance()->strError());
        const QString text = notice->message();
        QVERIFY2(text.contains(QStringLiteral("maindb_import.sqlite")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("'maindb.sqlite'")), qPrintable(text));
        for (const char *internal : {".cpp", "SELECT", "PRAGMA", "sqlite3", "line", "SQLITE", "Restore file"})
            QVERIFY2(!text.contains(QLatin1String(internal)), qPrintable(text));

        // Then the first-start steps, one after another: the wizard, the changelog, the question.
        QList<QPointer<GenericFieldList>> forms;
        connect(&manager, &AbstractManager::showFieldEditDialog, this,
                [&forms](const QString &, GenericFieldList *form) { forms << form; });
        emit notice->finished(QuestionObject::R_Ok);
        for (int i = 0; i < 2; ++i) {
            TRY_COMPARE(forms.size(), i + 1);
            QCOMPARE(questions.count(), 1);
            QVERIFY(forms.at(i));
            emit forms.at(i)->save();
        }
        TRY_COMPARE(questions.count(), 2);
        auto *gettingStarted = questions.at(1).first().value<QuestionObject *>();
        QCOMPARE(gettingStarted->title(), Translator::instance()->strGettingStarted());
        emit gettingStarted->finished(QuestionObject::R_Cancel);
        TRY_VERIFY(notice.isNull());
    }

private:
    QTemporaryDir m_dir;
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestStorageNotice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storagenotice.moc"
