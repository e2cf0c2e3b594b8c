// Folders of maps and tracks: the folder record, the manager's construction and restart on
// a temporary database, adding and finding folders, the selection, the two dialog chains
// with their guards, and the sorted and filtered view.

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

constexpr auto TRACKS = AbstractDatabaseStorageItem::ST_TrackFolder;
constexpr auto MAPS = AbstractDatabaseStorageItem::ST_MapFolder;

QStringList sourceLabels(const GenericFolderManager &manager)
{
    QStringList labels;
    for (int i = 0; i < manager.sourceFolders()->count(); ++i)
        labels << manager.sourceFolders()->at(i)->label();
    return labels;
}

QStringList sortedLabels(const GenericFolderManager &manager)
{
    QStringList labels;
    for (int row = 0; row < manager.folders()->rowCount(); ++row)
        labels << manager.folders()->get(row)->label();
    return labels;
}

/// Labels whose locale-aware order differs from their order by character codes.
void addSortSample(GenericFolderManager &manager)
{
    for (const char *label : {"Zulu", "alpha", "Fox", "Éclair"})
        manager.addFolder(QString::fromUtf8(label));
}

void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestGenericFolderManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderRecord();
    void construction_data();
    void construction();
    void foldersComeBackAfterRestart();
    void addFolder_data();
    void addFolder();
    void getFolderForLabel_data();
    void getFolderForLabel();
    void getFolderForId_data();
    void getFolderForId();
    void selectedFolderId_data();
    void selectedFolderId();
    void addFolderDialog_data();
    void addFolderDialog();
    void removeFolderDialogs_data();
    void removeFolderDialogs();
    void removalRefused_data();
    void removalRefused();
    void folderGoneBetweenAnswers_data();
    void folderGoneBetweenAnswers();
    void sorting_data();
    void sorting();
    void filtering_data();
    void filtering();

private:
    QString path() const { return m_dir.filePath(QStringLiteral("maindb.sqlite")); }
    std::unique_ptr<GenericFolderManager> makeManager(bool withRoot = true,
                                                      AbstractDatabaseStorageItem::StorageType type = TRACKS)
    {
        return std::make_unique<GenericFolderManager>(type, withRoot, m_database.get());
    }
    /// The labels of the stored folders of a type, in row id order.
    QStringList storedLabels(AbstractDatabaseStorageItem::StorageType type = TRACKS);
    /// Opens the removal chain for folder and answers it: the choice (-1 for none) and,
    /// when a question comes, the answer. Returns whether a question was asked.
    bool answerRemoval(GenericFolderManager &manager, GenericFolder *folder, int choice, QuestionObject::Result answer);

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestGenericFolderManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    // Locale-aware sorting, pinned to a locale that has a collation of its own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // For the signal spies on the dialog requests.
    qRegisterMetaType<QuestionObject *>();
    qRegisterMetaType<TextInputObject *>();
    qRegisterMetaType<ListSelectionObject *>();
    // One database for all tests (creating one costs a few hundred milliseconds); init()
    // empties its storage entries.
    QVERIFY(m_dir.isValid());
    m_database = std::make_unique<DatabaseManager>(path());
    QVERIFY(m_database->isOpen());
}

void TestGenericFolderManager::init()
{
    for (const auto type : {TRACKS, MAPS}) {
        GenericFolder prototype(type, QString());
        const QList<AbstractDatabaseStorageItem *> items = m_database->loadStorageItems(&prototype);
        for (AbstractDatabaseStorageItem *item : items)
            QVERIFY(m_database->deleteStorageItem(item));
        qDeleteAll(items);
    }
}

void TestGenericFolderManager::cleanup()
{
    processDeletes();
}

QStringList TestGenericFolderManager::storedLabels(AbstractDatabaseStorageItem::StorageType type)
{
    GenericFolder prototype(type, QString());
    bool ok = false;
    const QList<AbstractDatabaseStorageItem *> items = m_database->loadStorageItems(&prototype, &ok);
    QStringList labels;
    for (AbstractDatabaseStorageItem *item : items)
        labels << qobject_cast<GenericFolder *>(item)->label();
    qDeleteAll(items);
    return ok ? labels : QStringList(QStringLiteral("<failed>"));
}

bool TestGenericFolderManager::answerRemoval(GenericFolderManager &manager, GenericFolder *folder, int choice,
                                             QuestionObject::Result answer)
{
    QSignalSpy selections(&manager, &GenericFolderManager::showListSelectionDialog);
    QSignalSpy questions(&manager, &GenericFolderManager::showQuestionDialog);
    manager.removeFolderUI(folder);
    if (selections.count() != 1)
        return false;
    auto *selection = selections.first().first().value<ListSelectionObject *>();
    emit selection->finishedSingle(choice < 0 ? nullptr : selection->rows()->at(choice));
    if (questions.isEmpty())
        return false;
    emit questions.first().first().value<QuestionObject *>()->finished(answer);
    return true;
}

void TestGenericFolderManager::folderRecord()
{
    GenericFolder folder(MAPS, QStringLiteral("Alps"));
    QCOMPARE(folder.label(), QStringLiteral("Alps"));
    QVERIFY(folder.deletable());
    QCOMPARE(folder.dbRowId(), qlonglong(-1));
    QCOMPARE(folder.storageType(), MAPS);
    folder.update_deletable(false);
    folder.update_dbRowId(5);
    QCOMPARE(folder.toMap(), QVariantMap({{"lbl", "Alps"}}));

    QSignalSpy labelSpy(&folder, &GenericFolder::labelChanged);
    folder.loadFromMap({{"other", 1}});
    QCOMPARE(folder.label(), QStringLiteral("Alps"));
    folder.loadFromMap({{"lbl", "Dolomites"}});
    folder.loadFromMap({{"lbl", "Dolomites"}});
    QCOMPARE(folder.label(), QStringLiteral("Dolomites"));
    QCOMPARE(labelSpy.count(), 1);

    std::unique_ptr<AbstractDatabaseStorageItem> made(folder.createInstance());
    auto *instance = qobject_cast<GenericFolder *>(made.get());
    QVERIFY(instance);
    QCOMPARE(instance->storageType(), MAPS);
    QVERIFY(instance->label().isEmpty());
    QVERIFY(instance->deletable());
    QCOMPARE(instance->dbRowId(), qlonglong(-1));
    QVERIFY(!instance->parent());
}

void TestGenericFolderManager::construction_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("selectedIndex");
    QTest::newRow("root only") << true << QStringList() << QStringList({" - "}) << 0;
    QTest::newRow("root and stored") << true << QStringList({"Bike", "Alps"}) << QStringList({" - ", "Bike", "Alps"})
                                     << 0;
    QTest::newRow("nothing") << false << QStringList() << QStringList() << -1;
    QTest::newRow("stored only") << false << QStringList({"Bike", "Alps"}) << QStringList({"Bike", "Alps"}) << -1;
}

void TestGenericFolderManager::construction()
{
    QFETCH(bool, withRoot);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, labels);
    QFETCH(int, selectedIndex);
    for (const QString &label : stored) {
        GenericFolder folder(TRACKS, label);
        QVERIFY(m_database->saveStorageItem(&folder));
    }
    GenericFolder mapFolder(MAPS, QStringLiteral("A map folder"));
    QVERIFY(m_database->saveStorageItem(&mapFolder));

    const auto manager = makeManager(withRoot);
    QCOMPARE(sourceLabels(*manager), labels);
    QCOMPARE(manager->selectedIndex(), selectedIndex);
    QCOMPARE(manager->storageType(), TRACKS);
    QCOMPARE(manager->folders()->sourceModel(), manager->sourceFolders());
    QCOMPARE(manager->folders()->parent(), manager.get());
    QCOMPARE(manager->sourceFolders()->parent(), manager.get());
    QCOMPARE(manager->folders()->rowCount(), labels.size());
    for (int i = 0; i < manager->sourceFolders()->count(); ++i) {
        const GenericFolder *folder = manager->sourceFolders()->at(i);
        const bool isRoot = withRoot && i == 0;
        QCOMPARE(folder->parent(), manager->sourceFolders());
        QCOMPARE(folder->storageType(), TRACKS);
        QCOMPARE(folder->deletable(), !isRoot);
        QCOMPARE(folder->dbRowId() < 0, isRoot);
    }
    if (withRoot)
        QCOMPARE(manager->getSelectedFolderId(), qlonglong(-1));
    // The root is never stored.
    QCOMPARE(storedLabels(), stored);
}

void TestGenericFolderManager::foldersComeBackAfterRestart()
{
    QList<qlonglong> ids;
    {
        const auto manager = makeManager();
        ids << manager->addFolder(QStringLiteral("Alps"))->dbRowId();
        GenericFolder *gone = manager->addFolder(QStringLiteral("Gone"));
        ids << manager->addFolder(QStringLiteral("Bike"))->dbRowId();
        QVERIFY(answerRemoval(*manager, gone, 0, QuestionObject::R_Ok));
    }
    m_database.reset();
    m_database = std::make_unique<DatabaseManager>(path());
    const auto manager = makeManager();
    QCOMPARE(sourceLabels(*manager), QStringList({" - ", "Alps", "Bike"}));
    QCOMPARE(manager->sourceFolders()->at(0)->dbRowId(), qlonglong(-1));
    QVERIFY(!manager->sourceFolders()->at(0)->deletable());
    QCOMPARE(manager->sourceFolders()->at(1)->dbRowId(), ids.at(0));
    QCOMPARE(manager->sourceFolders()->at(2)->dbRowId(), ids.at(1));
    QVERIFY(manager->sourceFolders()->at(1)->deletable());
    QVERIFY(manager->sourceFolders()->at(2)->deletable());
    QCOMPARE(manager->selectedIndex(), 0);
    // The folders of maps are apart from those of tracks.
    QCOMPARE(makeManager(true, MAPS)->sourceFolders()->count(), 1);
}

void TestGenericFolderManager::addFolder_data()
{
    QTest::addColumn<int>("selectBefore");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("sorted");
    const QStringList unchanged{" - ", "Alps", "Bike"};
    QTest::newRow("plain") << 0 << "Hut"
                           << "Hut" << QStringList({" - ", "Alps", "Bike", "Hut"});
    QTest::newRow("blanks trimmed") << 0 << "  Alm  "
                                    << "Alm" << QStringList({" - ", "Alm", "Alps", "Bike"});
    QTest::newRow("tab and line feed trimmed") << 0 << "\tCamp\n"
                                               << "Camp" << QStringList({" - ", "Alps", "Bike", "Camp"});
    QTest::newRow("blank inside kept") << 0 << " Big Hut "
                                       << "Big Hut" << QStringList({" - ", "Alps", "Big Hut", "Bike"});
    QTest::newRow("same label again") << 0 << "Alps"
                                      << "Alps" << QStringList({" - ", "Alps", "Alps", "Bike"});
    QTest::newRow("into the selected row") << 2 << "Bergsee"
                                           << "Bergsee" << QStringList({" - ", "Alps", "Bergsee", "Bike"});
    QTest::newRow("empty refused") << 0 << "" << QString() << unchanged;
    QTest::newRow("null refused") << 0 << QString() << QString() << unchanged;
    QTest::newRow("blank refused") << 0 << " \t " << QString() << unchanged;
}

void TestGenericFolderManager::addFolder()
{
    QFETCH(int, selectBefore);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QFETCH(QStringList, sorted);
    const auto manager = makeManager();
    manager->addFolder(QStringLiteral("Bike"));
    manager->addFolder(QStringLiteral("Alps"));
    manager->set_selectedIndex(selectBefore);
    QAbstractItemModelTester listTester(manager->sourceFolders(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester viewTester(manager->folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(manager->folders(), &QAbstractItemModel::rowsInserted);
    QSignalSpy selection(manager.get(), &GenericFolderManager::selectedIndexChanged);

    GenericFolder *folder = manager->addFolder(label);

    QCOMPARE(sortedLabels(*manager), sorted);
    if (expected.isNull()) {
        QVERIFY(!folder);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(selection.count(), 0);
        QCOMPARE(manager->selectedIndex(), selectBefore);
        QCOMPARE(storedLabels(), QStringList({"Bike", "Alps"}));
        return;
    }
    QVERIFY(folder);
    QCOMPARE(folder->label(), expected);
    QVERIFY(folder->deletable());
    QVERIFY(folder->dbRowId() >= 0);
    QCOMPARE(folder->storageType(), TRACKS);
    QCOMPARE(folder->parent(), manager->sourceFolders());
    QCOMPARE(manager->sourceFolders()->at(manager->sourceFolders()->count() - 1), folder);
    QCOMPARE(storedLabels(), QStringList({"Bike", "Alps", expected}));
    QCOMPARE(inserted.count(), 1);
    // The new folder is selected, with a signal even when it took the selected row.
    const int row = manager->folders()->indexOf(folder);
    QCOMPARE(manager->selectedIndex(), row);
    QCOMPARE(manager->folders()->get(row), folder);
    QCOMPARE(manager->getSelectedFolderId(), folder->dbRowId());
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.first().first().toInt(), row);
}

void TestGenericFolderManager::getFolderForLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("sourceIndex");
    QTest::newRow("first of two equal labels") << "Alps" << 1;
    QTest::newRow("other case is another label") << "alps" << 2;
    QTest::newRow("case-sensitive") << "ALPS" << -1;
    QTest::newRow("not trimmed") << " Alps" << -1;
    QTest::newRow("root") << " - " << 0;
    QTest::newRow("root trimmed is not the root") << "-" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestGenericFolderManager::getFolderForLabel()
{
    QFETCH(QString, label);
    QFETCH(int, sourceIndex);
    const auto manager = makeManager();
    for (const char *name : {"Alps", "alps", "Bike", "Alps"})
        manager->addFolder(QLatin1String(name));
    QCOMPARE(manager->getFolderForLabel(label), manager->sourceFolders()->at(sourceIndex));
}

void TestGenericFolderManager::getFolderForId_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("idOfIndex"); // -1: an id that no folder has; -2: the id -1
    QTest::addColumn<bool>("defaultOnError");
    QTest::addColumn<int>("sourceIndex");
    QTest::newRow("stored folder") << true << 2 << 2 << false << 2;
    QTest::newRow("root by its id") << true << 2 << -2 << false << 0;
    QTest::newRow("unknown, no default") << true << 2 << -1 << false << -1;
    QTest::newRow("unknown, default root") << true << 2 << -1 << true << 0;
    QTest::newRow("no root: unknown, default first") << false << 2 << -1 << true << 0;
    QTest::newRow("no root: id -1 unknown") << false << 2 << -2 << false << -1;
    QTest::newRow("empty list, default") << false << 0 << -1 << true << -1;
}

void TestGenericFolderManager::getFolderForId()
{
    QFETCH(bool, withRoot);
    QFETCH(int, folders);
    QFETCH(int, idOfIndex);
    QFETCH(bool, defaultOnError);
    QFETCH(int, sourceIndex);
    const auto manager = makeManager(withRoot);
    for (int i = 0; i < folders; ++i)
        manager->addFolder(QStringLiteral("F%1").arg(i));
    qlonglong id = -1;
    if (idOfIndex >= 0)
        id = manager->sourceFolders()->at(idOfIndex)->dbRowId();
    else if (idOfIndex == -1)
        id = 999999;
    QCOMPARE(manager->getFolderForId(id, defaultOnError), manager->sourceFolders()->at(sourceIndex));
}

void TestGenericFolderManager::selectedFolderId_data()
{
    QTest::addColumn<int>("selectBefore");
    QTest::addColumn<QString>("label"); // the folder whose id is asked for; empty: an unknown id
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("changes");
    // Sorted rows: 0 " - ", 1 "Alps", 2 "Bike".
    QTest::newRow("stored folder") << 0 << "Bike" << 2 << 2 << 1;
    QTest::newRow("already selected") << 2 << "Bike" << 2 << 2 << 0;
    QTest::newRow("unknown id keeps the selection") << 1 << "" << -1 << 1 << 0;
    QTest::newRow("-1 selects the root") << 2 << " - " << 0 << 0 << 1;
    QTest::newRow("from no selection") << -1 << "Alps" << 1 << 1 << 1;
}

void TestGenericFolderManager::selectedFolderId()
{
    QFETCH(int, selectBefore);
    QFETCH(QString, label);
    QFETCH(int, result);
    QFETCH(int, selectedAfter);
    QFETCH(int, changes);
    const auto manager = makeManager();
    manager->addFolder(QStringLiteral("Bike"));
    manager->addFolder(QStringLiteral("Alps"));
    manager->set_selectedIndex(selectBefore);
    QSignalSpy selection(manager.get(), &GenericFolderManager::selectedIndexChanged);
    const GenericFolder *folder = label.isEmpty() ? nullptr : manager->getFolderForLabel(label);
    const qlonglong id = folder ? folder->dbRowId() : 999999;

    QCOMPARE(manager->setSelectedFolderId(id), result);
    QCOMPARE(manager->selectedIndex(), selectedAfter);
    QCOMPARE(selection.count(), changes);
    if (changes)
        QCOMPARE(selection.first().first().toInt(), selectedAfter);
    QCOMPARE(manager->getSelectedFolderId(), manager->folders()->get(selectedAfter)->dbRowId());

    // A selection outside the rows has no folder.
    manager->set_selectedIndex(3);
    QCOMPARE(manager->getSelectedFolderId(), qlonglong(-1));
    manager->set_selectedIndex(-1);
    QCOMPARE(manager->getSelectedFolderId(), qlonglong(-1));
}

void TestGenericFolderManager::addFolderDialog_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("ok") << int(QuestionObject::R_Ok) << "  Hut " << QStringList({" - ", "Hut"});
    QTest::newRow("ok with a blank name") << int(QuestionObject::R_Ok) << "  " << QStringList({" - "});
    QTest::newRow("cancel") << int(QuestionObject::R_Cancel) << "Hut" << QStringList({" - "});
}

void TestGenericFolderManager::addFolderDialog()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QStringList, labels);
    const auto manager = makeManager();
    QSignalSpy inputs(manager.get(), &GenericFolderManager::showTextInputDialog);
    manager->addFolderUI();
    QCOMPARE(inputs.count(), 1);
    QPointer<TextInputObject> input = inputs.first().first().value<TextInputObject *>();
    QVERIFY(input);
    QCOMPARE(input->title(), QStringLiteral("Add folder"));
    QCOMPARE(input->message(), QStringLiteral("Name:"));
    QCOMPARE(input->parent(), manager.get());
    QVERIFY(input->inputText().isEmpty());

    emit input->finished(QuestionObject::Result(result), text);
    QCOMPARE(sourceLabels(*manager), labels);
    QCOMPARE(storedLabels(), labels.mid(1));
    processDeletes();
    QVERIFY(!input);
}

void TestGenericFolderManager::removeFolderDialogs_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("folder only") << 0 << int(QuestionObject::R_Ok) << true;
    QTest::newRow("folder and content") << 1 << int(QuestionObject::R_Ok) << true;
    QTest::newRow("no choice") << -1 << int(QuestionObject::R_Ok) << false;
    QTest::newRow("cancel at the question") << 1 << int(QuestionObject::R_Cancel) << false;
}

void TestGenericFolderManager::removeFolderDialogs()
{
    QFETCH(int, choice);
    QFETCH(int, answer);
    QFETCH(bool, removed);
    const auto manager = makeManager();
    GenericFolder *alps = manager->addFolder(QStringLiteral("Alps"));
    manager->addFolder(QStringLiteral("Bike"));
    const qlonglong alpsId = alps->dbRowId();
    QCOMPARE(manager->selectedIndex(), 2);
    QAbstractItemModelTester viewTester(manager->folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy selections(manager.get(), &GenericFolderManager::showListSelectionDialog);
    QSignalSpy questions(manager.get(), &GenericFolderManager::showQuestionDialog);
    QSignalSpy deleted(manager.get(), &GenericFolderManager::folderDeleted);
    QSignalSpy selectionChanges(manager.get(), &GenericFolderManager::selectedIndexChanged);
    QPointer<GenericFolder> guarded(alps);

    manager->removeFolderUI(alps);
    QCOMPARE(selections.count(), 1);
    QPointer<ListSelectionObject> selection = selections.first().first().value<ListSelectionObject *>();
    QCOMPARE(selection->title(), QStringLiteral("Delete"));
    QCOMPARE(selection->selectionMode(), ListSelectionObject::SM_SingleSelection);
    QCOMPARE(selection->parent(), manager.get());
    QCOMPARE(selection->rows()->count(), 2);
    QCOMPARE(selection->rows()->at(0)->label(), QStringLiteral("Remove folder only"));
    QCOMPARE(selection->rows()->at(0)->value(), QVariant(0));
    QCOMPARE(selection->rows()->at(1)->label(), QStringLiteral("Remove folder and content"));
    QCOMPARE(selection->rows()->at(1)->value(), QVariant(1));
    QCOMPARE(questions.count(), 0);

    emit selection->finishedSingle(choice < 0 ? nullptr : selection->rows()->at(choice));
    QPointer<QuestionObject> question;
    if (choice >= 0) {
        QCOMPARE(questions.count(), 1);
        question = questions.first().first().value<QuestionObject *>();
        QCOMPARE(question->title(), QStringLiteral("Delete"));
        QCOMPARE(question->message(),
                 choice == 1 ? QStringLiteral("Do you really want to delete the folder? All elements in the folder "
                                              "will be deleted. This cannot be undone!")
                             : QStringLiteral("Do you really want to delete the folder? All elements in the folder "
                                              "will be moved to the root folder."));
        QCOMPARE(question->questionType(), QuestionObject::QT_OkCancel);
        QCOMPARE(question->parent(), manager.get());
        QCOMPARE(deleted.count(), 0);
        emit question->finished(QuestionObject::Result(answer));
    } else {
        QCOMPARE(questions.count(), 0);
    }

    processDeletes();
    QVERIFY(!selection);
    QVERIFY(!question);
    if (removed) {
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toLongLong(), alpsId);
        QCOMPARE(deleted.first().at(1).toBool(), choice == 1);
        QCOMPARE(sourceLabels(*manager), QStringList({" - ", "Bike"}));
        QCOMPARE(storedLabels(), QStringList({"Bike"}));
        QVERIFY(!guarded);
        QCOMPARE(manager->selectedIndex(), 0);
        QCOMPARE(selectionChanges.count(), 1);
        QCOMPARE(selectionChanges.first().first().toInt(), 0);
    } else {
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(sourceLabels(*manager), QStringList({" - ", "Alps", "Bike"}));
        QCOMPARE(storedLabels(), QStringList({"Alps", "Bike"}));
        QVERIFY(guarded);
        QCOMPARE(manager->selectedIndex(), 2);
        QCOMPARE(selectionChanges.count(), 0);
    }
}

void TestGenericFolderManager::removalRefused_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("root") << "root";
    QTest::newRow("null") << "null";
    QTest::newRow("folder without a stored row") << "unstored";
    QTest::newRow("folder of another manager") << "foreign";
}

// Removing the root would make the owners delete or move every item in no folder; a folder
// that is not this manager's belongs to other content. Nothing is asked and nothing happens.
void TestGenericFolderManager::removalRefused()
{
    QFETCH(QString, which);
    const auto manager = makeManager();
    manager->addFolder(QStringLiteral("Alps"));
    const auto other = makeManager(true, MAPS);
    GenericFolder *foreign = other->addFolder(QStringLiteral("Maps"));
    auto *unstored = new GenericFolder(TRACKS, QStringLiteral("Unstored"));
    manager->sourceFolders()->append(unstored);
    GenericFolder *folder = which == "root"       ? manager->sourceFolders()->at(0)
                            : which == "unstored" ? unstored
                            : which == "foreign"  ? foreign
                                                  : nullptr;
    QSignalSpy selections(manager.get(), &GenericFolderManager::showListSelectionDialog);
    QSignalSpy questions(manager.get(), &GenericFolderManager::showQuestionDialog);
    QSignalSpy deleted(manager.get(), &GenericFolderManager::folderDeleted);
    QSignalSpy otherDeleted(other.get(), &GenericFolderManager::folderDeleted);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Folders: refusing to remove"));
    manager->removeFolderUI(folder);

    QCOMPARE(selections.count(), 0);
    QCOMPARE(questions.count(), 0);
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(otherDeleted.count(), 0);
    QCOMPARE(sourceLabels(*manager), QStringList({" - ", "Alps", "Unstored"}));
    QCOMPARE(storedLabels(), QStringList({"Alps"}));
    QCOMPARE(storedLabels(MAPS), QStringList({"Maps"}));
    QVERIFY(!manager->sourceFolders()->at(0)->deletable());
}

void TestGenericFolderManager::folderGoneBetweenAnswers_data()
{
    QTest::addColumn<bool>("beforeChoice");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("before the choice, folder deleted") << true << true;
    QTest::newRow("before the choice, deletion pending") << true << false;
    QTest::newRow("before the question, folder deleted") << false << true;
    QTest::newRow("before the question, deletion pending") << false << false;
}

// Two removal chains for one folder: the second completes while the first waits for an
// answer. The first chain's late answers do nothing.
void TestGenericFolderManager::folderGoneBetweenAnswers()
{
    QFETCH(bool, beforeChoice);
    QFETCH(bool, deleted);
    const auto manager = makeManager();
    GenericFolder *alps = manager->addFolder(QStringLiteral("Alps"));
    manager->addFolder(QStringLiteral("Bike"));
    QSignalSpy selections(manager.get(), &GenericFolderManager::showListSelectionDialog);
    QSignalSpy questions(manager.get(), &GenericFolderManager::showQuestionDialog);
    QSignalSpy removals(manager.get(), &GenericFolderManager::folderDeleted);

    manager->removeFolderUI(alps);
    auto *firstSelection = selections.first().first().value<ListSelectionObject *>();
    QuestionObject *firstQuestion = nullptr;
    if (!beforeChoice) {
        emit firstSelection->finishedSingle(firstSelection->rows()->at(1));
        firstQuestion = questions.first().first().value<QuestionObject *>();
    }

    QVERIFY(answerRemoval(*manager, alps, 1, QuestionObject::R_Ok));
    QCOMPARE(removals.count(), 1);
    QPointer<GenericFolder> guarded(alps);
    if (deleted) {
        // Only the folder goes; the first chain's objects still wait for their answers.
        QCoreApplication::sendPostedEvents(alps, QEvent::DeferredDelete);
        QVERIFY(!guarded);
    }
    const int questionsBefore = questions.count();

    if (beforeChoice) {
        emit firstSelection->finishedSingle(firstSelection->rows()->at(1));
        QCOMPARE(questions.count(), questionsBefore);
    } else {
        emit firstQuestion->finished(QuestionObject::R_Ok);
    }
    QCOMPARE(removals.count(), 1);
    QCOMPARE(sourceLabels(*manager), QStringList({" - ", "Bike"}));
    QCOMPARE(storedLabels(), QStringList({"Bike"}));
}

void TestGenericFolderManager::sorting_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("sorted");
    // Locale-aware: lower and upper case and accented letters mix, and the root sorts by its
    // label like any folder (a stored " _ " comes first, where character codes put it last).
    const QStringList order{" _ ", " - ", "alpha", "Éclair", "Fox", "Zulu"};
    QStringList reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("ascending") << true << order;
    QTest::newRow("descending") << false << reversed;
}

void TestGenericFolderManager::sorting()
{
    QFETCH(bool, ascending);
    QFETCH(QStringList, sorted);
    GenericFolder stored(TRACKS, QStringLiteral(" _ "));
    QVERIFY(m_database->saveStorageItem(&stored));
    const auto manager = makeManager();
    SortedGenericFolderList *view = manager->folders();
    QAbstractItemModelTester tester(view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(view->sortType(), SortedGenericFolderList::ST_Name);
    QVERIFY(view->sortAscending());
    QVERIFY(view->searchPattern().isEmpty());
    addSortSample(*manager);
    QSignalSpy sortSpy(view, &SortedGenericFolderList::sortAscendingChanged);
    view->set_sortAscending(ascending);
    QCOMPARE(sortSpy.count(), ascending ? 0 : 1);
    QCOMPARE(sortedLabels(*manager), sorted);
    QVERIFY(!view->get(-1));
    QVERIFY(!view->get(view->rowCount()));
}

void TestGenericFolderManager::filtering_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << "" << QStringList({" - ", "alpha", "Éclair", "Fox", "Zulu"});
    QTest::newRow("mixed case") << "aLP" << QStringList({"alpha"});
    QTest::newRow("inside a label") << "a" << QStringList({"alpha", "Éclair"});
    QTest::newRow("accented, other case") << "éCL" << QStringList({"Éclair"});
    QTest::newRow("the root") << "-" << QStringList({" - "});
    QTest::newRow("nothing") << "q" << QStringList();
}

void TestGenericFolderManager::filtering()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);
    const auto manager = makeManager();
    SortedGenericFolderList *view = manager->folders();
    QAbstractItemModelTester tester(view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    addSortSample(*manager);
    QSignalSpy patternSpy(view, &SortedGenericFolderList::searchPatternChanged);
    view->set_searchPattern(pattern);
    QCOMPARE(patternSpy.count(), pattern.isEmpty() ? 0 : 1);
    QCOMPARE(sortedLabels(*manager), shown);
    // A folder added while filtering is shown only when it matches.
    GenericFolder *added = manager->addFolder(QStringLiteral("Alpine"));
    QCOMPARE(view->indexOf(added) >= 0, QStringLiteral("Alpine").contains(pattern, Qt::CaseInsensitive));
    view->set_searchPattern(QString());
    QCOMPARE(view->rowCount(), 6);
}

QTEST_GUILESS_MAIN(TestGenericFolderManager)
#include "tst_genericfoldermanager.moc"
