// The file browser's model over a folder tree made by the test: listing per selection mode,
// the way up to the root, the size texts, the menus per selection mode and their sort
// entries, the three endings of a pick, and the delete, rename and export flows of the pop-up.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

#include "app/applicationevents.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "media/filemanager.h"
#include "support/menutexts.h"
#include "support/testfiles.h"
#include "support/testwait.h"
#include "support/unprivilegedfileaccess.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

namespace {

using menutest::icons;
using menutest::titles;

bool writeFile(const QString &path, int size = 4)
{
    return writeTestFile(path, QByteArray(size, 'x'));
}

QString shownNames(const SortedFileItemList *view)
{
    QStringList names;
    for (int row = 0; row < view->rowCount(); ++row)
        names << view->get(row)->readableFilename();
    return names.join(QLatin1Char(','));
}

// The files of the view in its order, and where its folders stand: "first" or "last".
QString filesAndFolders(const SortedFileItemList *view)
{
    QStringList files;
    int firstFile = -1;
    int lastFile = -1;
    for (int row = 0; row < view->rowCount(); ++row) {
        if (view->get(row)->isDirectory())
            continue;
        files << view->get(row)->readableFilename();
        if (firstFile < 0)
            firstFile = row;
        lastFile = row;
    }
    const QString folders = firstFile > 0                     ? QStringLiteral("first")
                            : lastFile < view->rowCount() - 1 ? QStringLiteral("last")
                                                              : QString();
    return files.join(QLatin1Char(',')) + QLatin1Char(';') + folders;
}

FileItem *itemNamed(const FileManager &manager, const QString &name)
{
    const FileItemList *list = manager.fileItemList();
    for (int row = 0; row < list->count(); ++row) {
        if (list->at(row)->readableFilename() == name)
            return list->at(row);
    }
    return nullptr;
}

// Deletes what the last listing released, as the event loop would.
void releaseOldItems()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records the NewFileEvents posted to the application.
class NewFileEventCatcher : public QObject
{
public:
    NewFileEventCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~NewFileEventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    QList<std::tuple<int, QString, bool>> events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == NewFileEvent::type()) {
            auto *e = static_cast<NewFileEvent *>(event);
            events.append(std::make_tuple(e->code(), e->filePath(), e->flag()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestFileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
        qRegisterMetaType<SortedFileItemList::SortType>();
        QVERIFY(m_dir.isValid());
    }

    // A fresh tree per test: sub/ (with inner.txt), b.gpx, a.txt, and the hidden .hidden and
    // .hiddendir/.
    void init()
    {
        m_root = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_')
                                + QString::number(++m_treeCounter));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/sub")));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/.hiddendir")));
        QVERIFY(writeFile(m_root + QStringLiteral("/sub/inner.txt")));
        QVERIFY(writeFile(m_root + QStringLiteral("/b.gpx"), 2048));
        QVERIFY(writeFile(m_root + QStringLiteral("/a.txt")));
        QVERIFY(writeFile(m_root + QStringLiteral("/.hidden")));
    }

    void listing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");

        QTest::newRow("single") << int(FilePickerObject::FSM_Single) << "..,sub,a.txt,b.gpx";
        QTest::newRow("multi") << int(FilePickerObject::FSM_Multi) << "..,sub,a.txt,b.gpx";
        QTest::newRow("save") << int(FilePickerObject::FSM_Save) << "..,sub,a.txt,b.gpx";
        QTest::newRow("folder: folders only") << int(FilePickerObject::FSM_Dir) << "..,sub";
        QTest::newRow("no picker: as for files") << -1 << "..,sub,a.txt,b.gpx";
    }

    void listing()
    {
        QFETCH(int, mode);
        QFETCH(QString, expected);

        FileManager manager;
        QAbstractItemModelTester listTester(manager.fileItemList(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester viewTester(manager.fileList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QPointer<FilePickerObject> picker;
        if (mode >= 0) {
            picker =
                FilePickerObject::create(QStringLiteral("Pick"), m_root, {}, FilePickerObject::FileSelectionMode(mode));
            manager.set_pickerObject(picker);
        }
        QSignalSpy inserted(manager.fileItemList(), &QAbstractItemModel::rowsInserted);
        QSignalSpy parentChanged(&manager, &FileManager::parentPathChanged);
        QVERIFY(manager.set_path(m_root));

        QCOMPARE(inserted.count(), 1);
        QCOMPARE(shownNames(manager.fileList()), expected);
        QCOMPARE(manager.parentPath(), QFileInfo(m_root).path());
        QCOMPARE(parentChanged.count(), 1);

        const FileItem *up = itemNamed(manager, QStringLiteral(".."));
        QVERIFY(up);
        QVERIFY(up->isDirectory());
        const FileItem *sub = itemNamed(manager, QStringLiteral("sub"));
        QVERIFY(sub);
        QCOMPARE(sub->filename(), m_root + QStringLiteral("/sub"));
        QVERIFY(sub->isDirectory());
        QVERIFY(sub->fileDate().isValid());
        if (mode != FilePickerObject::FSM_Dir) {
            const FileItem *gpx = itemNamed(manager, QStringLiteral("b.gpx"));
            QVERIFY(gpx);
            QCOMPARE(gpx->fileSize(), 2048);
            QVERIFY(!gpx->isDirectory());
            QVERIFY(!gpx->checked());
        }

        // The same path lists nothing; a reload always lists, in one insertion again.
        QVERIFY(!manager.set_path(m_root));
        QCOMPARE(inserted.count(), 1);
        QVERIFY(QMetaObject::invokeMethod(&manager, "reloadFiles"));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(shownNames(manager.fileList()), expected);
        if (picker)
            picker->deleteLater();
    }

    void listingNothing_data()
    {
        QTest::addColumn<QString>("relative");

        QTest::newRow("empty path") << "";
        QTest::newRow("missing folder") << "/missing";
        QTest::newRow("a file") << "/a.txt";
        QTest::newRow("unreadable folder") << "/locked";
    }

    void listingNothing()
    {
        QFETCH(QString, relative);
        // As any user: root, too, is refused the unreadable folder.
        const UnprivilegedFileAccess unprivileged;
        QVERIFY(unprivileged.isActive());

        FileManager manager;
        QVERIFY(manager.set_path(m_root + QStringLiteral("/sub")));
        QCOMPARE(manager.fileItemList()->count(), 2);
        QSignalSpy inserted(manager.fileItemList(), &QAbstractItemModel::rowsInserted);

        QString path;
        if (relative == QLatin1String("/locked")) {
            path = m_root + relative;
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else if (!relative.isEmpty()) {
            path = m_root + relative;
        }
        QVERIFY(manager.set_path(path));
        QCOMPARE(manager.fileItemList()->count(), 0);
        QCOMPARE(manager.fileList()->rowCount(), 0);
        QCOMPARE(inserted.count(), 0);
        // An empty path leaves the way up as it was.
        if (relative.isEmpty())
            QCOMPARE(manager.parentPath(), m_root);
        if (relative == QLatin1String("/locked"))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void parentPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");

        QTest::newRow("folder") << "/home/user/docs"
                                << "/home/user";
        QTest::newRow("below the root") << "/home"
                                        << "/";
        QTest::newRow("root stays") << "/"
                                    << "/";
        QTest::newRow("backslashes") << "\\home\\user\\docs"
                                     << "/home/user";
        QTest::newRow("trailing slash") << "/home/user/"
                                        << "/home";
        QTest::newRow("no slash") << "docs"
                                  << "docs";
        QTest::newRow("drive folder") << "C:/Users/user/Documents"
                                      << "C:/Users/user";
        QTest::newRow("below a drive") << "C:/Users"
                                       << "C:";
        QTest::newRow("drive stays") << "C:"
                                     << "C:";
        QTest::newRow("drive root") << "C:/"
                                    << "C:";
    }

    void parentPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(FileManager::parentDirectoryOf(path), parent);
    }

    // Going up from the tree reaches "/", lists it, and goes no further.
    void wayUpEndsAtTheRoot()
    {
        FileManager manager;
        QVERIFY(manager.set_path(m_root + QStringLiteral("/sub")));
        QStringList visited;
        for (int step = 0; step < 64 && manager.path() != manager.parentPath(); ++step) {
            visited << manager.parentPath();
            manager.set_path(manager.parentPath());
        }
        QCOMPARE(manager.path(), QStringLiteral("/"));
        QCOMPARE(manager.parentPath(), QStringLiteral("/"));
        QCOMPARE(visited.first(), m_root);
        QVERIFY(manager.fileItemList()->count() > 0);
        QVERIFY(itemNamed(manager, QStringLiteral("tmp")) || itemNamed(manager, QStringLiteral("usr")));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << 0LL << "0.00MB";
        QTest::newRow("one megabyte") << 1048576LL << "1.00MB";
        QTest::newRow("just below a gigabyte") << 1073741823LL << "1024.00MB";
        QTest::newRow("one gigabyte") << 1073741824LL << "1.00GB";
    }

    void sizeTexts()
    {
        QFETCH(qlonglong, size);
        QFETCH(QString, text);
        const FileManager manager;
        QCOMPARE(manager.getFileSizeAsString(size), text);
        QCOMPARE(manager.getAppSystemDependentPath(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
    }

    void menus_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withOk");

        QTest::newRow("single") << int(FilePickerObject::FSM_Single) << false;
        QTest::newRow("multi") << int(FilePickerObject::FSM_Multi) << true;
        QTest::newRow("save") << int(FilePickerObject::FSM_Save) << false;
        QTest::newRow("folder") << int(FilePickerObject::FSM_Dir) << false;
    }

    void menus()
    {
        QFETCH(int, mode);
        QFETCH(bool, withOk);
        Translator *tr = Translator::instance();
        FontAwesomeSymbols *fa = FontAwesomeSymbols::instance();

        FileManager manager;
        QCOMPARE(manager.topMenus()->count(), 0);
        QCOMPARE(manager.bottomMenus()->count(), 0);
        std::unique_ptr<FilePickerObject> picker(
            FilePickerObject::create(QString(), QString(), {}, FilePickerObject::FileSelectionMode(mode)));
        manager.set_pickerObject(picker.get());

        QStringList bottom{tr->strCancel()};
        if (withOk)
            bottom << tr->strOk();
        QCOMPARE(titles(manager.bottomMenus()), bottom);
        QCOMPARE(manager.bottomMenus()->at(0)->menuItemType(), MenuInfoItem::MT_Button);
        QCOMPARE(manager.bottomMenus()->at(0)->icon(), QString());
        QCOMPARE(titles(manager.topMenus()), QStringList({tr->strSearch(), tr->strSort()}));
        QCOMPARE(icons(manager.topMenus()), QStringList({fa->fa_search(), fa->fa_sort()}));
        QCOMPARE(manager.topMenus()->at(0)->menuItemType(), MenuInfoItem::MT_Icon);

        const MenuInfoItemList *sort = manager.topMenus()->at(1)->subMenus();
        QCOMPARE(titles(sort),
                 QStringList({QStringLiteral("Sort by name asc."), QStringLiteral("Sort by name desc."),
                              QStringLiteral("Sort by date asc."), QStringLiteral("Sort by date desc."),
                              QStringLiteral("Sort by type asc."), QStringLiteral("Sort by type desc."),
                              QStringLiteral("Sort by size asc."), QStringLiteral("Sort by size desc.")}));
        QCOMPARE(icons(sort),
                 QStringList({fa->fa_sort_alpha_asc(), fa->fa_sort_alpha_desc(), fa->fa_sort_numeric_asc(),
                              fa->fa_sort_numeric_desc(), fa->fa_sort_numeric_asc(), fa->fa_sort_numeric_desc(),
                              fa->fa_sort_numeric_asc(), fa->fa_sort_numeric_desc()}));

        QSignalSpy toggled(&manager, &AbstractManager::toggleSearchField);
        manager.topMenus()->at(0)->trigger();
        QCOMPARE(toggled.count(), 1);

        // Another picker builds the menus afresh for its own mode.
        std::unique_ptr<FilePickerObject> other(FilePickerObject::create(
            QString(), QString(), {}, withOk ? FilePickerObject::FSM_Single : FilePickerObject::FSM_Multi));
        manager.set_pickerObject(other.get());
        QCOMPARE(manager.bottomMenus()->count(), withOk ? 1 : 2);
        QCOMPARE(manager.topMenus()->count(), 2);
        manager.set_pickerObject(nullptr);
        QCOMPARE(manager.topMenus()->count(), 2);
    }

    // Each sort entry orders the list and leaves the change signals quiet.
    void sortEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("expected");

        // Folders compare among themselves by what the file system reports for them, so only
        // their place before or after the files is fixed.
        QTest::newRow("name asc.") << 0 << int(SortedFileItemList::ST_Name) << true << "a.txt,b.gpx,c.kml;first";
        QTest::newRow("name desc.") << 1 << int(SortedFileItemList::ST_Name) << false << "c.kml,b.gpx,a.txt;last";
        QTest::newRow("type asc.") << 4 << int(SortedFileItemList::ST_Type) << true << "b.gpx,c.kml,a.txt;first";
        QTest::newRow("type desc.") << 5 << int(SortedFileItemList::ST_Type) << false << "a.txt,c.kml,b.gpx;last";
        QTest::newRow("size asc.") << 6 << int(SortedFileItemList::ST_Size) << true << "a.txt,c.kml,b.gpx;first";
        QTest::newRow("size desc.") << 7 << int(SortedFileItemList::ST_Size) << false << "b.gpx,c.kml,a.txt;last";
    }

    void sortEntries()
    {
        QFETCH(int, entry);
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QString, expected);

        QVERIFY(writeFile(m_root + QStringLiteral("/c.kml"), 100));
        FileManager manager;
        std::unique_ptr<FilePickerObject> picker(
            FilePickerObject::create(QString(), m_root, {}, FilePickerObject::FSM_Single));
        manager.set_pickerObject(picker.get());
        manager.set_path(m_root);
        SortedFileItemList *view = manager.fileList();
        QSignalSpy typeChanged(view, &SortedFileItemList::sortTypeChanged);
        QSignalSpy directionChanged(view, &SortedFileItemList::sortAscendingChanged);

        // Away from the wanted order first, so the entry has something to do.
        view->setSorting(SortedFileItemList::ST_Date, !ascending);
        manager.topMenus()->at(1)->subMenus()->at(entry)->trigger();
        QCOMPARE(int(view->sortType()), sortType);
        QCOMPARE(view->sortAscending(), ascending);
        QCOMPARE(filesAndFolders(view), expected);
        QCOMPARE(typeChanged.count(), 0);
        QCOMPARE(directionChanged.count(), 0);

        // The order survives a new listing.
        QVERIFY(QMetaObject::invokeMethod(&manager, "reloadFiles"));
        QCOMPARE(filesAndFolders(view), expected);
    }

    void endings_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("checkedNames");
        QTest::addColumn<QStringList>("answer");

        QTest::newRow("single pick") << "single" << QStringList() << QStringList({"b.gpx"});
        QTest::newRow("cancel") << "cancel" << QStringList({"a.txt"}) << QStringList();
        QTest::newRow("ok: checked in listing order, hidden and folders too")
            << "ok" << QStringList({"sub", "b.gpx", "a.txt"}) << QStringList({"LISTING"});
        QTest::newRow("ok: none checked") << "ok" << QStringList() << QStringList();
    }

    void endings()
    {
        QFETCH(QString, ending);
        QFETCH(QStringList, checkedNames);
        QFETCH(QStringList, answer);

        FileManager manager;
        manager.set_windowId(7);
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QString(), m_root, {}, FilePickerObject::FSM_Multi);
        manager.set_pickerObject(picker);
        manager.set_path(m_root);

        QStringList expected;
        if (answer == QStringList({"LISTING"})) {
            for (int row = 0; row < manager.fileItemList()->count(); ++row) {
                const FileItem *item = manager.fileItemList()->at(row);
                if (checkedNames.contains(item->readableFilename()))
                    expected << item->filename();
            }
            QCOMPARE(expected.size(), 3);
        } else {
            for (const QString &name : answer)
                expected << m_root + QLatin1Char('/') + name;
        }
        for (const QString &name : checkedNames)
            itemNamed(manager, name)->set_checked(true);
        // A checked entry that the search hides still counts.
        manager.fileList()->set_searchPattern(QStringLiteral("gpx"));

        QStringList order;
        QList<int> closedWindows;
        QList<QStringList> answers;
        connect(&manager, &AbstractManager::requestCurrentSubViewClose, this, [&](int windowId) {
            order << QStringLiteral("close");
            closedWindows << windowId;
        });
        connect(picker, &FilePickerObject::pickingFinished, this, [&](const QStringList &result) {
            order << QStringLiteral("answer");
            answers << result;
        });

        if (ending == QLatin1String("single"))
            manager.singlePickingFinished(m_root + QStringLiteral("/b.gpx"));
        else if (ending == QLatin1String("cancel"))
            manager.bottomMenus()->at(0)->trigger();
        else
            manager.bottomMenus()->at(1)->trigger();

        QCOMPARE(order, QStringList({"close", "answer"}));
        QCOMPARE(closedWindows, QList<int>({7}));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first(), expected);
        // The picker goes once answered.
        TRY_VERIFY(picker.isNull());
    }

    void endingWithoutPickerOnlyCloses()
    {
        FileManager manager;
        manager.set_path(m_root);
        QSignalSpy closed(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.singlePickingFinished(m_root + QStringLiteral("/a.txt"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), -1);
    }

    void popupEntries()
    {
        Translator *tr = Translator::instance();
        FontAwesomeSymbols *fa = FontAwesomeSymbols::instance();
        FileManager manager;
        manager.set_path(m_root);
        for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("sub"), QStringLiteral("..")}) {
            manager.createPopupMenuForListEntry(itemNamed(manager, name));
            QCOMPARE(titles(manager.popupMenuEntries()),
                     QStringList({tr->strDelete(), tr->strRename(), tr->strExport()}));
            QCOMPARE(icons(manager.popupMenuEntries()), QStringList({fa->fa_trash(), fa->fa_edit(), fa->fa_save()}));
            QCOMPARE(manager.popupMenuEntries()->at(0)->menuItemType(), MenuInfoItem::MT_Icon);
        }
        manager.popupMenuClosed();
        QCOMPARE(manager.popupMenuEntries()->count(), 0);
        manager.createPopupMenuForListEntry(nullptr);
        QCOMPARE(manager.popupMenuEntries()->count(), 0);
    }

    void deleteFlow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("failed");

        QTest::newRow("file, confirmed") << "a.txt" << int(QuestionObject::R_Ok) << true << false;
        QTest::newRow("file, cancelled") << "a.txt" << int(QuestionObject::R_Cancel) << false << false;
        QTest::newRow("folder: only files are removed") << "sub" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("file gone meanwhile") << "gone" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("read-only folder") << "readonly" << int(QuestionObject::R_Ok) << false << true;
    }

    void deleteFlow()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, removed);
        QFETCH(bool, failed);
        Translator *tr = Translator::instance();

        QString folder = m_root;
        QString file = name;
        // As any user: root, too, is refused the read-only folder.
        const UnprivilegedFileAccess unprivileged;
        QVERIFY(unprivileged.isActive());
        if (name == QLatin1String("readonly")) {
            folder = m_root + QStringLiteral("/sub");
            file = QStringLiteral("inner.txt");
        }
        if (name == QLatin1String("gone"))
            QVERIFY(writeFile(m_root + QStringLiteral("/gone")));

        FileManager manager;
        manager.set_path(folder);
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy inserted(manager.fileItemList(), &QAbstractItemModel::rowsInserted);
        const QString path = folder + QLatin1Char('/') + file;
        manager.createPopupMenuForListEntry(itemNamed(manager, file));
        // A listing between the pop-up and the answer deletes the entry the menu was made for.
        QVERIFY(QMetaObject::invokeMethod(&manager, "reloadFiles"));
        releaseOldItems();
        if (name == QLatin1String("gone"))
            QVERIFY(QFile::remove(path));
        if (name == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        manager.popupMenuEntries()->at(0)->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
        QCOMPARE(question->title(), tr->strDelete());
        QCOMPARE(question->message(), tr->strWarningDeleteFile());
        QCOMPARE(question->questionType(), QuestionObject::QT_OkCancel);
        QCOMPARE(question->parent(), &manager);
        emit question->finished(QuestionObject::Result(answer));
        TRY_VERIFY(question.isNull());
        if (name == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(folder,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        if (name != QLatin1String("gone"))
            QCOMPARE(QFileInfo::exists(path), !removed);
        QCOMPARE(itemNamed(manager, file) != nullptr, !removed);
        // Listed again after a removal only.
        QCOMPARE(inserted.count(), removed ? 2 : 1);
        QCOMPARE(messages.count(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(messages.at(0).at(0).toString(), tr->strError());
            QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("Error while deleting file '%1'.").arg(file));
        }
    }

    void renameFlow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<bool>("failed");

        QTest::newRow("file") << "a.txt"
                              << "notes.txt" << int(QuestionObject::R_Ok) << true << false;
        QTest::newRow("folder") << "sub"
                                << "tours" << int(QuestionObject::R_Ok) << true << false;
        QTest::newRow("onto an existing name") << "a.txt"
                                               << "b.gpx" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("empty name") << "a.txt"
                                    << "" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("up and out") << "a.txt"
                                    << "../x" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("into a subfolder") << "a.txt"
                                          << "sub/x" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("absolute path") << "a.txt" << m_dir.filePath(QStringLiteral("x")) << int(QuestionObject::R_Ok)
                                       << false << true;
        QTest::newRow("backslash") << "a.txt"
                                   << "..\\x" << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("dot dot") << "a.txt"
                                 << ".." << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("NUL") << "a.txt" << QStringLiteral("x") + QChar(0) + QStringLiteral("y")
                             << int(QuestionObject::R_Ok) << false << true;
        QTest::newRow("cancelled") << "a.txt"
                                   << "notes.txt" << int(QuestionObject::R_Cancel) << false << false;
        QTest::newRow("name unchanged") << "a.txt"
                                        << "a.txt" << int(QuestionObject::R_Ok) << false << false;
    }

    void renameFlow()
    {
        QFETCH(QString, name);
        QFETCH(QString, newName);
        QFETCH(int, answer);
        QFETCH(bool, renamed);
        QFETCH(bool, failed);
        Translator *tr = Translator::instance();

        FileManager manager;
        manager.set_path(m_root);
        QSignalSpy inputs(&manager, &AbstractManager::showTextInputDialog);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy inserted(manager.fileItemList(), &QAbstractItemModel::rowsInserted);
        manager.createPopupMenuForListEntry(itemNamed(manager, name));
        QVERIFY(QMetaObject::invokeMethod(&manager, "reloadFiles"));
        releaseOldItems();
        manager.popupMenuEntries()->at(1)->trigger();

        QCOMPARE(inputs.count(), 1);
        QPointer<TextInputObject> input = inputs.at(0).at(0).value<TextInputObject *>();
        QCOMPARE(input->title(), tr->strRename());
        QCOMPARE(input->message(), QStringLiteral("Filename:"));
        QCOMPARE(input->inputText(), name);
        QCOMPARE(input->parent(), &manager);
        emit input->finished(QuestionObject::Result(answer), newName);
        TRY_VERIFY(input.isNull());

        QCOMPARE(QFileInfo::exists(m_root + QLatin1Char('/') + name), !renamed);
        if (renamed) {
            QVERIFY(QFileInfo::exists(m_root + QLatin1Char('/') + newName));
            QVERIFY(itemNamed(manager, newName));
        }
        QCOMPARE(inserted.count(), renamed ? 2 : 1);
        QCOMPARE(messages.count(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(messages.at(0).at(0).toString(), tr->strError());
            QCOMPARE(messages.at(0).at(1).toString(), tr->strErrorRenamingFile());
            QCOMPARE(QFile(m_root + QStringLiteral("/b.gpx")).size(), 2048);
        }
    }

    void exportPostsOneNewFileEvent()
    {
        NewFileEventCatcher catcher;
        FileManager manager;
        manager.set_path(m_root);
        manager.createPopupMenuForListEntry(itemNamed(manager, QStringLiteral("b.gpx")));
        manager.popupMenuEntries()->at(2)->trigger();
        QCOMPARE(catcher.events.size(), 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(catcher.events.size(), 1);
        QCOMPARE(std::get<0>(catcher.events.first()), 2);
        QCOMPARE(std::get<1>(catcher.events.first()), m_root + QStringLiteral("/b.gpx"));
        QCOMPARE(std::get<2>(catcher.events.first()), true);
    }

    // A manager given an application manager has its requests relayed there.
    void appManagerRelaysRequests()
    {
        FileManager appManager;
        FileManager manager;
        QSignalSpy relayed(&appManager, &AbstractManager::showMessageDialog);
        QVERIFY(manager.set_appManager(&appManager));
        QVERIFY(!manager.set_appManager(&appManager));
        emit manager.showMessageDialog(QStringLiteral("t"), QStringLiteral("m"));
        QCOMPARE(relayed.count(), 1);
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
    int m_treeCounter = 0;
};

QTEST_MAIN(TestFileManager)
#include "tst_filemanager.moc"
