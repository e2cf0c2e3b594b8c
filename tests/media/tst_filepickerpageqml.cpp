// The program's own file picker on the virtual display, opened through the map page's
// openFilePickerPage: the folder listing with its way up, moving into a folder and up again,
// a single, a multiple and a folder pick, the search field, a deletion through the pop-up and
// the question dialog, and a page closed without a pick answering with an empty list.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "media/filemanager.h"
#include "support/mainpagesession.h"
#include "support/qmlcreation.h"
#include "support/testfiles.h"
#include "support/testwait.h"
#include "ui/translator.h"

namespace {

bool writeFile(const QString &path, int size)
{
    return writeTestFile(path, QByteArray(size, 'x'));
}

} // namespace

class TestFilePickerPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_dir.isValid());
        m_root = m_dir.filePath(QStringLiteral("tours"));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/alps")));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/jura")));
        QVERIFY(writeFile(m_root + QStringLiteral("/alps/day1.gpx"), 1500000));
        QVERIFY(writeFile(m_root + QStringLiteral("/alps/day2.gpx"), 2000));
        QVERIFY(writeFile(m_root + QStringLiteral("/alps/photo.jpg"), 300));
        QVERIFY(writeFile(m_root + QStringLiteral("/notes.txt"), 10));
        QVERIFY(m_session.start());
        m_page = m_session.page();
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void registrations()
    {
        QCOMPARE(qmlCreationError(QStringLiteral("FileManager")), QString());
        QVERIFY(!qmlCreationError(QStringLiteral("FileItem")).isEmpty());
        QVERIFY(!qmlCreationError(QStringLiteral("FileItemList")).isEmpty());
    }

    // Into a folder through its row, out through "..", in again and up with the up button,
    // then a file picked with a click: the page closes and the picker has the path.
    void walkAndPickOneFile()
    {
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QStringLiteral("Import track"), m_root, {}, FilePickerObject::FSM_Single);
        QSignalSpy answered(picker.data(), &FilePickerObject::pickingFinished);
        QPointer<QQuickItem> page = openPage(picker);
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Import track"));
        FileManager *files = manager(page);
        QCOMPARE(files->path(), m_root);
        QCOMPARE(files->parentPath(), m_dir.path());
        QCOMPARE(files->windowId(), -1);
        QQuickItem *view = listView(page);
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura", "notes.txt"}));
        QCOMPARE(details(view, QStringLiteral("notes.txt")).left(8), QStringLiteral("0.00MB  "));
        QVERIFY(details(view, QStringLiteral("notes.txt")).size() > 10);
        QVERIFY(!details(view, QStringLiteral("alps")).isEmpty());
        QVERIFY(!details(view, QStringLiteral("alps")).contains(QLatin1String("MB")));
        QCOMPARE(bottomTitles(files), QStringList({Translator::instance()->strCancel()}));

        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("alps")), "clicked"));
        TRY_COMPARE(shownNames(view), QStringList({"..", "day1.gpx", "day2.gpx", "photo.jpg"}));
        QCOMPARE(files->path(), m_root + QStringLiteral("/alps"));
        QCOMPARE(files->parentPath(), m_root);
        QCOMPARE(details(view, QStringLiteral("day1.gpx")).left(6), QStringLiteral("1.43MB"));
        m_session.saveScreenshot(QStringLiteral("filepicker.png"));

        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("..")), "clicked"));
        TRY_COMPARE(files->path(), m_root);
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura", "notes.txt"}));

        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("jura")), "clicked"));
        TRY_COMPARE(shownNames(view), QStringList({".."}));
        auto *up = page->findChild<QQuickItem *>(QStringLiteral("filePickerUpButton"));
        QVERIFY(up && up->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(up, "clicked"));
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura", "notes.txt"}));
        QCOMPARE(files->path(), m_root);

        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("alps")), "clicked"));
        TRY_COMPARE(shownNames(view), QStringList({"..", "day1.gpx", "day2.gpx", "photo.jpg"}));
        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("day2.gpx")), "clicked"));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.at(0).at(0).toStringList(), QStringList({m_root + QStringLiteral("/alps/day2.gpx")}));
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page);
        TRY_VERIFY(picker.isNull());
    }

    // Clicks check files; the search hides one of them, and Ok still answers with both.
    void multiplePickWithSearch()
    {
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QString(), m_root + QStringLiteral("/alps"), {}, FilePickerObject::FSM_Multi);
        QSignalSpy answered(picker.data(), &FilePickerObject::pickingFinished);
        QPointer<QQuickItem> page = openPage(picker);
        QVERIFY(page);
        FileManager *files = manager(page);
        QQuickItem *view = listView(page);
        TRY_COMPARE(shownNames(view), QStringList({"..", "day1.gpx", "day2.gpx", "photo.jpg"}));
        Translator *tr = Translator::instance();
        QCOMPARE(bottomTitles(files), QStringList({tr->strCancel(), tr->strOk()}));

        QVERIFY(QMetaObject::invokeMethod(rowNamed(view, QStringLiteral("photo.jpg")), "clicked"));
        QQuickItem *check =
            rowNamed(view, QStringLiteral("day1.gpx"))->findChild<QQuickItem *>(QStringLiteral("filePickerCheck"));
        QVERIFY(check && check->isVisible());
        QVERIFY(QMetaObject::invokeMethod(check, "toggle"));
        QVERIFY(QMetaObject::invokeMethod(check, "toggled"));
        TRY_VERIFY(rowNamed(view, QStringLiteral("photo.jpg"))
                       ->findChild<QQuickItem *>(QStringLiteral("filePickerCheck"))
                       ->property("checked")
                       .toBool());
        QCOMPARE(answered.count(), 0);

        auto *search = page->findChild<QQuickItem *>(QStringLiteral("filePickerSearch"));
        QVERIFY(search && !search->isVisible());
        files->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("DAY"));
        TRY_COMPARE(shownNames(view), QStringList({"day1.gpx", "day2.gpx"}));
        m_session.saveScreenshot(QStringLiteral("filepicker-multi.png"));

        files->bottomMenus()->at(1)->trigger();
        QCOMPARE(answered.count(), 1);
        QStringList result = answered.at(0).at(0).toStringList();
        result.sort();
        QCOMPARE(result,
                 QStringList({m_root + QStringLiteral("/alps/day1.gpx"), m_root + QStringLiteral("/alps/photo.jpg")}));
        TRY_VERIFY(page.isNull());
    }

    // A folder pick lists folders only and answers with the folder whose button is pressed.
    void folderPick()
    {
        QPointer<FilePickerObject> picker = FilePickerObject::create(QString(), m_root, {}, FilePickerObject::FSM_Dir);
        QSignalSpy answered(picker.data(), &FilePickerObject::pickingFinished);
        QPointer<QQuickItem> page = openPage(picker);
        QVERIFY(page);
        QQuickItem *view = listView(page);
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura"}));
        QVERIFY(!rowNamed(view, QStringLiteral(".."))
                     ->findChild<QQuickItem *>(QStringLiteral("filePickerPickFolder"))
                     ->isVisible());
        auto *pick =
            rowNamed(view, QStringLiteral("jura"))->findChild<QQuickItem *>(QStringLiteral("filePickerPickFolder"));
        QVERIFY(pick && pick->isVisible());
        QVERIFY(QMetaObject::invokeMethod(pick, "clicked"));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.at(0).at(0).toStringList(), QStringList({m_root + QStringLiteral("/jura")}));
        TRY_VERIFY(page.isNull());
    }

    // Delete from the pop-up asks through the map page's question dialog; OK removes the file
    // and the page lists the folder again. Closing the page then answers with an empty list.
    void deleteThenLeave()
    {
        QVERIFY(writeFile(m_root + QStringLiteral("/old.gpx"), 5));
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QString(), m_root, {}, FilePickerObject::FSM_Single);
        QSignalSpy answered(picker.data(), &FilePickerObject::pickingFinished);
        QPointer<QQuickItem> page = openPage(picker);
        QVERIFY(page);
        FileManager *files = manager(page);
        QQuickItem *view = listView(page);
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura", "notes.txt", "old.gpx"}));
        QVERIFY(!rowNamed(view, QStringLiteral(".."))
                     ->findChild<QQuickItem *>(QStringLiteral("filePickerEntryMenuButton"))
                     ->isVisible());

        QQuickItem *menuButton = rowNamed(view, QStringLiteral("old.gpx"))
                                     ->findChild<QQuickItem *>(QStringLiteral("filePickerEntryMenuButton"));
        QVERIFY(menuButton && menuButton->isVisible());
        QVERIFY(QMetaObject::invokeMethod(menuButton, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("filePickerEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(files->popupMenuEntries()->count(), 3);
        files->popupMenuEntries()->at(0)->trigger();
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(files->popupMenuEntries()->count(), 0);

        QPointer<QObject> dialog = m_page->findChild<QObject *>(QStringLiteral("questionDialog"));
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_VERIFY(!QFile::exists(m_root + QStringLiteral("/old.gpx")));
        TRY_COMPARE(shownNames(view), QStringList({"..", "alps", "jura", "notes.txt"}));
        QCOMPARE(answered.count(), 0);

        QVERIFY(QMetaObject::invokeMethod(page, "closeRequested"));
        TRY_VERIFY(page.isNull());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.at(0).at(0).toStringList(), QStringList());
    }

private:
    QPointer<QQuickItem> openPage(FilePickerObject *picker)
    {
        QVariant page;
        if (!QMetaObject::invokeMethod(m_page, "openFilePickerPage", Q_RETURN_ARG(QVariant, page),
                                       Q_ARG(QVariant, QVariant::fromValue(picker))))
            return nullptr;
        QQuickItem *current = currentPage();
        if (!current || current->objectName() != QLatin1String("filePickerPage")
            || page.value<QQuickItem *>() != current)
            return nullptr;
        return current;
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    static FileManager *manager(QQuickItem *page) { return page->property("fileManager").value<FileManager *>(); }

    static QQuickItem *listView(QQuickItem *page)
    {
        return page->findChild<QQuickItem *>(QStringLiteral("filePickerView"));
    }

    static QStringList bottomTitles(const FileManager *files)
    {
        QStringList titles;
        for (int i = 0; i < files->bottomMenus()->count(); ++i)
            titles << files->bottomMenus()->at(i)->title();
        return titles;
    }

    static QList<QQuickItem *> rows(QQuickItem *view)
    {
        return mainpagetest::listRows(view, QStringLiteral("filePickerRow"));
    }

    static QString rowText(QQuickItem *row, const QString &name)
    {
        auto *label = row->findChild<QQuickItem *>(name);
        return label ? label->property("text").toString() : QString();
    }

    static QStringList shownNames(QQuickItem *view)
    {
        QStringList names;
        for (QQuickItem *row : rows(view))
            names << rowText(row, QStringLiteral("filePickerName"));
        return names;
    }

    static QQuickItem *rowNamed(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : rows(view)) {
            if (rowText(row, QStringLiteral("filePickerName")) == name)
                return row;
        }
        return nullptr;
    }

    static QString details(QQuickItem *view, const QString &name)
    {
        QQuickItem *row = rowNamed(view, name);
        return row ? rowText(row, QStringLiteral("filePickerDetails")) : QString();
    }

    mainpagetest::MainPageSession m_session;
    QTemporaryDir m_dir;
    QString m_root;
    QPointer<QQuickItem> m_page;
};

QTEST_MAIN(TestFilePickerPageQml)
#include "tst_filepickerpageqml.moc"
