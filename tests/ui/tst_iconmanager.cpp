#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/abstractmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/fontawesomesymbols.h"
#include "ui/iconmanager.h"
#include "ui/translator.h"

namespace {

QString writeImage(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(200, 80, 20));
    return image.save(path) ? path : QString();
}

QString writeText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("no image at all");
    return path;
}

QString iconsPath()
{
    return GlobalSettings::instance()->iconsPath();
}

QStringList userIconFiles(const IconManager &manager)
{
    QStringList files;
    for (int row = 0; row < manager.library()->count(); ++row) {
        if (manager.library()->at(row)->isDeleteable())
            files << manager.library()->at(row)->file();
    }
    return files;
}

MenuInfoItem *entryTitled(MenuInfoItemList *menu, const QString &title)
{
    for (int row = 0; row < menu->count(); ++row) {
        if (menu->at(row)->title() == title)
            return menu->at(row);
    }
    return nullptr;
}

// A manager that only relays, in place of the application manager.
class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

MediaEntry *entryOfFile(const IconManager &manager, const QString &file)
{
    for (int row = 0; row < manager.library()->count(); ++row) {
        if (manager.library()->at(row)->file() == file)
            return manager.library()->at(row);
    }
    return nullptr;
}

} // namespace

class TestIconManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_sources;

    // The picker the manager asks for when the user chooses Add.
    FilePickerObject *triggerAdd(IconManager &manager)
    {
        QSignalSpy pickers(&manager, &AbstractManager::requestFilePicker);
        MenuInfoItem *add = entryTitled(manager.topMenus(), Translator::instance()->strAdd());
        if (!add)
            return nullptr;
        add->trigger();
        return pickers.count() == 1 ? pickers.first().first().value<FilePickerObject *>() : nullptr;
    }

    // Answers the icon's Delete entry and the question with the given result.
    void answerDelete(IconManager &manager, MediaEntry *icon, QuestionObject::Result result)
    {
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        manager.createPopupMenuForListEntry(icon);
        MenuInfoItem *remove = entryTitled(manager.popupMenuEntries(), Translator::instance()->strDelete());
        QVERIFY(remove);
        remove->trigger();
        QCOMPARE(questions.count(), 1);
        auto *question = questions.first().first().value<QuestionObject *>();
        QCOMPARE(question->title(), Translator::instance()->strDelete());
        QCOMPARE(question->message(), Translator::instance()->strWarningDeleteIconFile());
        emit question->finished(result);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<FilePickerObject *>();
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<ProgressObject *>();
        QVERIFY(m_sources.isValid());
        QVERIFY(!iconsPath().isEmpty());
    }

    void init()
    {
        QDir icons(iconsPath());
        QVERIFY(icons.removeRecursively());
        QVERIFY(QDir().mkpath(iconsPath()));
    }

    void freshLibraryHasTheBuiltInIconsOnly()
    {
        IconManager manager;
        QAbstractItemModelTester libraryTester(manager.library(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester viewTester(manager.icons(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(manager.library()->count(), 552);
        QCOMPARE(manager.icons()->rowCount(), 552);
        QVERIFY(userIconFiles(manager).isEmpty());
        QCOMPARE(manager.icons()->get(0)->file(),
                 QStringLiteral("qrc:/images/") + QFileInfo(manager.icons()->get(0)->file()).fileName());

        // A built-in icon can be chosen, never deleted.
        manager.createPopupMenuForListEntry(manager.icons()->get(551));
        QCOMPARE(manager.popupMenuEntries()->count(), 1);
        MenuInfoItem *select = manager.popupMenuEntries()->at(0);
        QCOMPARE(select->title(), Translator::instance()->strSelect());
        QCOMPARE(select->icon(), FontAwesomeSymbols::instance()->fa_check());
        QCOMPARE(select->menuItemType(), MenuInfoItem::MT_Icon);
        QVERIFY(select->visible());
    }

    void userIconsAreListedAfterTheBuiltInOnes()
    {
        writeImage(QDir(iconsPath()).filePath(QStringLiteral("hut.png")), QSize(8, 8));
        writeImage(QDir(iconsPath()).filePath(QStringLiteral("peak.jpg")), QSize(8, 8));
        writeText(QDir(iconsPath()).filePath(QStringLiteral("readme.txt")));
        IconManager manager;
        QCOMPARE(manager.library()->count(), 554);
        QStringList files = userIconFiles(manager);
        files.sort();
        QCOMPARE(files, QStringList({QDir(iconsPath()).filePath(QStringLiteral("hut.png")),
                                     QDir(iconsPath()).filePath(QStringLiteral("peak.jpg"))}));
        QVERIFY(manager.library()->at(552)->isDeleteable());

        manager.createPopupMenuForListEntry(manager.library()->at(553));
        QCOMPARE(manager.popupMenuEntries()->count(), 2);
        QCOMPARE(manager.popupMenuEntries()->at(1)->title(), Translator::instance()->strDelete());
        QCOMPARE(manager.popupMenuEntries()->at(1)->icon(), FontAwesomeSymbols::instance()->fa_trash());
        // Each pop-up replaces the entries of the one before.
        manager.createPopupMenuForListEntry(manager.library()->at(0));
        QCOMPARE(manager.popupMenuEntries()->count(), 1);
    }

    void menus_data()
    {
        QTest::addColumn<bool>("desktopWindowMode");
        QTest::addColumn<bool>("closeEntry");
        QTest::newRow("pages") << false << true;
        QTest::newRow("desktop windows, main window") << true << false;
    }

    void menus()
    {
        QFETCH(bool, desktopWindowMode);
        QFETCH(bool, closeEntry);
        const bool previous = GlobalSettings::instance()->desktopWindowMode();
        GlobalSettings::instance()->set_desktopWindowMode(desktopWindowMode);
        IconManager manager;
        GlobalSettings::instance()->set_desktopWindowMode(previous);
        QCOMPARE(manager.topMenus()->count(), 1);
        MenuInfoItem *add = manager.topMenus()->at(0);
        QCOMPARE(add->title(), Translator::instance()->strAdd());
        QCOMPARE(add->icon(), FontAwesomeSymbols::instance()->fa_plus());
        QCOMPARE(add->menuItemType(), MenuInfoItem::MT_Icon);
        QVERIFY(add->visible());
        QCOMPARE(manager.bottomMenus()->count(), closeEntry ? 1 : 0);
        if (closeEntry)
            QVERIFY(entryTitled(manager.bottomMenus(), Translator::instance()->strClose()));
    }

    void selectAnswersTheChosenIcon()
    {
        IconManager manager;
        QSignalSpy selected(&manager, &IconManager::selectIcon);
        MediaEntry *icon = manager.icons()->get(20);
        manager.createPopupMenuForListEntry(icon);
        manager.popupMenuEntries()->at(0)->trigger();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().first().toString(), icon->file());
    }

    void import_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("newIcons");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QStringList>("failedNames");

        QTest::newRow("good images") << QStringList{"wide.png", "square.jpg"} << QStringList{"wide.png", "square.png"}
                                     << QList<QSize>{QSize(128, 64), QSize(128, 128)} << QStringList{};
        QTest::newRow("one file is no image")
            << QStringList{"wide.png", "notes.png", "square.jpg"} << QStringList{"wide.png", "square.png"}
            << QList<QSize>{QSize(128, 64), QSize(128, 128)} << QStringList{"notes.png"};
        QTest::newRow("no file is an image")
            << QStringList{"notes.png"} << QStringList{} << QList<QSize>{} << QStringList{"notes.png"};
    }

    void import()
    {
        QFETCH(QStringList, sources);
        QFETCH(QStringList, newIcons);
        QFETCH(QList<QSize>, sizes);
        QFETCH(QStringList, failedNames);

        QStringList files;
        for (const QString &name : sources) {
            const QString path = m_sources.filePath(name);
            if (name == QLatin1String("wide.png"))
                files << writeImage(path, QSize(512, 256));
            else if (name == QLatin1String("square.jpg"))
                files << writeImage(path, QSize(64, 64));
            else
                files << writeText(path);
            QVERIFY(!files.last().isEmpty());
        }

        IconManager manager;
        QAbstractItemModelTester tester(manager.icons(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        GlobalSettings::instance()->update_lastIconImportPath(QString());
        QSignalSpy progressDialogs(&manager, &AbstractManager::showProgressDialog);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        QSignalSpy inserts(manager.library(), &QAbstractItemModel::rowsInserted);

        QPointer<FilePickerObject> picker = triggerAdd(manager);
        QVERIFY(picker);
        QCOMPARE(picker->title(), Translator::instance()->strImportImages());
        QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
        QCOMPARE(picker->fileType(), FilePickerObject::FT_Image);
        QCOMPARE(picker->extensions(), FilePickerObject::getImageExtensions(true));
        if (!failedNames.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("notes.png is no readable image")));
        emit picker->pickingFinished(files);

        QCOMPARE(GlobalSettings::instance()->lastIconImportPath(), m_sources.path());
        QCOMPARE(progressDialogs.count(), 1);
        QPointer<ProgressObject> progress = progressDialogs.first().first().value<ProgressObject *>();
        QCOMPARE(progress->title(), Translator::instance()->strImporting());
        QCOMPARE(progress->message(), Translator::instance()->strIconImportProgress());
        QVERIFY(!progress->cancelable());
        QSignalSpy progressFinished(progress.data(), &ProgressObject::finished);

        TRY_COMPARE(messages.count() + toasts.count(), 1);
        QCOMPARE(progressFinished.count(), 1);
        TRY_VERIFY(!progress);
        TRY_VERIFY(!picker);

        // Every icon that was written is in the library, in the order of the files.
        QStringList expected;
        for (const QString &name : newIcons)
            expected << QDir(iconsPath()).filePath(name);
        QCOMPARE(userIconFiles(manager), expected);
        QCOMPARE(manager.library()->count(), 552 + newIcons.size());
        QCOMPARE(inserts.count(), newIcons.isEmpty() ? 0 : 1);
        for (int i = 0; i < newIcons.size(); ++i)
            QCOMPARE(QImage(expected.at(i)).size(), sizes.at(i));

        if (failedNames.isEmpty()) {
            QCOMPARE(toasts.count(), 1);
            QCOMPARE(toasts.first().at(0).toString(), Translator::instance()->strFinishedImporting());
            QCOMPARE(toasts.first().at(1).toBool(), true);
            QCOMPARE(toasts.first().at(2).toInt(), 3000);
        } else {
            // The message names exactly the files that failed.
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.first().at(1).toString(),
                     Translator::instance()->strErrorLoadingIconFiles() + QLatin1Char('\n') + failedNames.join('\n'));
        }
    }

    // Imports run side by side on the thread pool: each keeps its own file.
    void importsAtOnceKeepEveryIcon()
    {
        const QString source = writeImage(m_sources.filePath(QStringLiteral("hut.png")), QSize(32, 32));
        IconManager manager;
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        const int imports = 8;
        for (int i = 0; i < imports; ++i)
            manager.importIconsAsync({source});
        TRY_COMPARE(toasts.count(), imports);
        QStringList files = userIconFiles(manager);
        files.sort();
        QStringList expected{QDir(iconsPath()).filePath(QStringLiteral("hut.png"))};
        for (int i = 0; i < imports - 1; ++i)
            expected << QDir(iconsPath()).filePath(QStringLiteral("hut_%1.png").arg(i));
        expected.sort();
        QCOMPARE(files, expected);
        for (const QString &file : files)
            QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }

    void emptyPickingStartsNoImport()
    {
        IconManager manager;
        GlobalSettings::instance()->update_lastIconImportPath(QStringLiteral("/kept"));
        QSignalSpy progressDialogs(&manager, &AbstractManager::showProgressDialog);
        QPointer<FilePickerObject> picker = triggerAdd(manager);
        QVERIFY(picker);
        QCOMPARE(picker->startPath(), QStringLiteral("/kept"));
        emit picker->pickingFinished(QStringList());
        TRY_VERIFY(!picker);
        QCOMPARE(progressDialogs.count(), 0);
        QCOMPARE(GlobalSettings::instance()->lastIconImportPath(), QStringLiteral("/kept"));
    }

    void destructionWaitsForARunningImport()
    {
        const QString source = writeImage(m_sources.filePath(QStringLiteral("late.png")), QSize(300, 300));
        auto manager = std::make_unique<IconManager>();
        QSignalSpy progressDialogs(manager.get(), &AbstractManager::showProgressDialog);
        manager->importIconsAsync({source});
        QPointer<ProgressObject> progress = progressDialogs.first().first().value<ProgressObject *>();
        QSignalSpy progressFinished(progress.data(), &ProgressObject::finished);
        manager.reset();
        QCOMPARE(progressFinished.count(), 1);
        QVERIFY(!progress);
        // The file was written and appears at the next load.
        QVERIFY(QFile::exists(QDir(iconsPath()).filePath(QStringLiteral("late.png"))));
        IconManager next;
        QCOMPARE(userIconFiles(next), QStringList{QDir(iconsPath()).filePath(QStringLiteral("late.png"))});
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("entryRemoved");
        QTest::addColumn<bool>("fileRemains");
        QTest::addColumn<bool>("errorShown");

        QTest::newRow("file removed") << "file" << int(QuestionObject::R_Ok) << true << false << false;
        QTest::newRow("file already gone") << "missing" << int(QuestionObject::R_Ok) << true << false << false;
        QTest::newRow("file cannot be removed") << "folder" << int(QuestionObject::R_Ok) << false << true << true;
        QTest::newRow("cancelled") << "file" << int(QuestionObject::R_Cancel) << false << true << false;
    }

    void deletion()
    {
        QFETCH(QString, fileState);
        QFETCH(int, answer);
        QFETCH(bool, entryRemoved);
        QFETCH(bool, fileRemains);
        QFETCH(bool, errorShown);

        const QString path = writeImage(QDir(iconsPath()).filePath(QStringLiteral("cabin.png")), QSize(8, 8));
        IconManager manager;
        QAbstractItemModelTester tester(manager.icons(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QPointer<MediaEntry> icon = entryOfFile(manager, path);
        QVERIFY(icon);
        if (fileState != QLatin1String("file"))
            QVERIFY(QFile::remove(path));
        if (fileState == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Error deleting icon ") + path));
        }
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy removals(manager.library(), &QAbstractItemModel::rowsRemoved);

        answerDelete(manager, icon, QuestionObject::Result(answer));

        QCOMPARE(removals.count(), entryRemoved ? 1 : 0);
        QCOMPARE(manager.library()->count(), entryRemoved ? 552 : 553);
        QCOMPARE(bool(entryOfFile(manager, path)), !entryRemoved);
        QCOMPARE(QFileInfo::exists(path), fileRemains);
        QCOMPARE(messages.count(), errorShown ? 1 : 0);
        if (errorShown) {
            QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.first().at(1).toString(),
                     Translator::instance()->strErrorDeletingFile().arg(QDir::toNativeSeparators(path)));
        }
        if (entryRemoved)
            TRY_VERIFY(!icon);
    }

    void appManagerRelaysTheRequests()
    {
        RelayManager appManager;
        const QString source = writeImage(m_sources.filePath(QStringLiteral("relay.png")), QSize(16, 16));
        // The relay answers the picker the way the application manager's file dialog does.
        QSignalSpy pickers(&appManager, &AbstractManager::requestFilePicker);
        connect(&appManager, &AbstractManager::requestFilePicker, this,
                [source](FilePickerObject *picker) { emit picker->pickingFinished({source}); });
        IconManager manager;
        QSignalSpy changes(&manager, &IconManager::appManagerChanged);
        QVERIFY(manager.set_appManager(&appManager));
        QVERIFY(!manager.set_appManager(&appManager));
        QCOMPARE(changes.count(), 1);

        // Add goes through the relay's picker and ends in the library.
        QSignalSpy toasts(&appManager, &AbstractManager::showToast);
        QSignalSpy progressDialogs(&appManager, &AbstractManager::showProgressDialog);
        entryTitled(manager.topMenus(), Translator::instance()->strAdd())->trigger();
        TRY_COMPARE(toasts.count(), 1);
        QCOMPARE(progressDialogs.count(), 1);
        QCOMPARE(pickers.count(), 1);
        QCOMPARE(userIconFiles(manager), QStringList{QDir(iconsPath()).filePath(QStringLiteral("relay.png"))});
    }
};

QTEST_MAIN(TestIconManager)
#include "tst_iconmanager.moc"
