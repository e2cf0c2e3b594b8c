#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "support/testwait.h"

namespace {

// Stands in for the modal dialogs: records each call as "kind|caption|path|filter" and
// answers with what the test prepared.
struct FakeDialogs {
    QStringList calls;
    QString single;
    QStringList multiple;

    DesktopFileDialogs install()
    {
        DesktopFileDialogs dialogs;
        dialogs.openFile = [this](const QString &caption, const QString &folder, const QString &filter) {
            calls << QStringList{QStringLiteral("open"), caption, folder, filter}.join(QLatin1Char('|'));
            return single;
        };
        dialogs.openFiles = [this](const QString &caption, const QString &folder, const QString &filter) {
            calls << QStringList{QStringLiteral("openMany"), caption, folder, filter}.join(QLatin1Char('|'));
            return multiple;
        };
        dialogs.saveFile = [this](const QString &caption, const QString &path, const QString &filter) {
            calls << QStringList{QStringLiteral("save"), caption, path, filter}.join(QLatin1Char('|'));
            return single;
        };
        dialogs.existingDirectory = [this](const QString &caption, const QString &folder) {
            calls << QStringList{QStringLiteral("folder"), caption, folder}.join(QLatin1Char('|'));
            return single;
        };
        return dialogs;
    }
};

const QString SEP = QDir::separator();

} // namespace

class TestDesktopFilePicker : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { AppManager::desktopFileDialogs() = DesktopFileDialogs::platform(); }

    void platformDialogsAreComplete()
    {
        const DesktopFileDialogs dialogs = DesktopFileDialogs::platform();
        QVERIFY(dialogs.openFile);
        QVERIFY(dialogs.openFiles);
        QVERIFY(dialogs.saveFile);
        QVERIFY(dialogs.existingDirectory);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QStringList>("multiple");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("result");

        const QString filter = QStringLiteral("All files (*.*);;Tracks (*.gpx *.kml)");
        const QStringList two{QStringLiteral("/d/a.gpx"), QStringLiteral("/d/b.kml")};

        QTest::newRow("single") << 0 << QString() << QStringLiteral("/d/a.gpx") << QStringList()
                                << QStringLiteral("open|Pick|/d|") + filter << QStringList{QStringLiteral("/d/a.gpx")};
        QTest::newRow("single cancelled") << 0 << QString() << QString() << QStringList()
                                          << QStringLiteral("open|Pick|/d|") + filter << QStringList();
        QTest::newRow("multi") << 1 << QString() << QString() << two << QStringLiteral("openMany|Pick|/d|") + filter
                               << two;
        QTest::newRow("multi cancelled") << 1 << QString() << QString() << QStringList()
                                         << QStringLiteral("openMany|Pick|/d|") + filter << QStringList();
        QTest::newRow("save") << 2 << QStringLiteral("tour.gpx") << QStringLiteral("/d/tour.gpx") << QStringList()
                              << QStringLiteral("save|Pick|/d") + SEP + QStringLiteral("tour.gpx|") + filter
                              << QStringList{QStringLiteral("/d/tour.gpx")};
        QTest::newRow("save without name")
            << 2 << QString() << QString() << QStringList()
            << QStringLiteral("save|Pick|/d") + SEP + QLatin1Char('|') + filter << QStringList();
        QTest::newRow("folder") << 3 << QString() << QStringLiteral("/d/maps") << QStringList()
                                << QStringLiteral("folder|Pick|/d") << QStringList{QStringLiteral("/d/maps")};
        QTest::newRow("folder cancelled")
            << 3 << QString() << QString() << QStringList() << QStringLiteral("folder|Pick|/d") << QStringList();
        QTest::newRow("mode 4") << 4 << QString() << QStringLiteral("/x") << two << QString() << QStringList();
        QTest::newRow("mode -1") << -1 << QString() << QStringLiteral("/x") << two << QString() << QStringList();
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, suggested);
        QFETCH(QString, single);
        QFETCH(QStringList, multiple);
        QFETCH(QString, call);
        QFETCH(QStringList, result);

        FakeDialogs fake;
        fake.single = single;
        fake.multiple = multiple;
        AppManager::desktopFileDialogs() = fake.install();

        QPointer<FilePickerObject> picker = FilePickerObject::create(
            QStringLiteral("Pick"), QStringLiteral("/d"), FilePickerObject::getTrackExtensions(true),
            static_cast<FilePickerObject::FileSelectionMode>(mode));
        picker->update_suggestedFilename(suggested);
        QSignalSpy answers(picker.data(), &FilePickerObject::pickingFinished);
        QSignalSpy anyChange(picker.data(), &FilePickerObject::titleChanged);

        AppManager::showDesktopFilePicker(picker);

        QCOMPARE(fake.calls, call.isEmpty() ? QStringList() : QStringList{call});
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(0).toStringList(), result);
        QCOMPARE(anyChange.count(), 0);
        TRY_VERIFY(picker.isNull());
    }

    void emptyExtensionsGiveAnEmptyFilter()
    {
        FakeDialogs fake;
        AppManager::desktopFileDialogs() = fake.install();
        auto *picker =
            FilePickerObject::create(QStringLiteral("T"), QStringLiteral("/s"), {}, FilePickerObject::FSM_Single);
        AppManager::showDesktopFilePicker(picker);
        QCOMPARE(fake.calls, QStringList{QStringLiteral("open|T|/s|")});
    }

    void requestsReachingTheManagerAreServed()
    {
        FakeDialogs fake;
        fake.single = QStringLiteral("/d/a.map");
        AppManager::desktopFileDialogs() = fake.install();

        AppManager manager;
        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QStringLiteral("Maps"), QStringLiteral("/d"),
                                     FilePickerObject::getMapExtensions(true), FilePickerObject::FSM_Single);
        QStringList received;
        connect(picker.data(), &FilePickerObject::pickingFinished, this,
                [&](const QStringList &paths) { received = paths; });
        emit manager.requestFilePicker(picker);
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(received, QStringList{QStringLiteral("/d/a.map")});
        TRY_VERIFY(picker.isNull());
    }

    void aMissingDialogCountsAsCancelled()
    {
        AppManager::desktopFileDialogs() = DesktopFileDialogs();
        auto *picker = FilePickerObject::create(QString(), QString(), {}, FilePickerObject::FSM_Save);
        QSignalSpy answers(picker, &FilePickerObject::pickingFinished);
        AppManager::showDesktopFilePicker(picker);
        QCOMPARE(answers.count(), 1);
        QVERIFY(answers.at(0).at(0).toStringList().isEmpty());
        AppManager::showDesktopFilePicker(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestDesktopFilePicker)
#include "tst_desktopfilepicker.moc"
