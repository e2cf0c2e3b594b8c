// The folder classes and the geocache records as the QML type table registers them: QML
// reads a folder manager's sorted folders, selection and enumerations and cannot create
// the classes; the records stream inside variants once the table is registered.

#include <QDataStream>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "support/qmlcreation.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

const char *const READER = R"(import QtQml 2.15
import vordanthis.ui 1.0
QtObject {
    property GenericFolderManager manager
    property string selectedLabel: manager ? manager.folders.get(manager.selectedIndex).label : ""
    property bool selectedDeletable: manager ? manager.folders.get(manager.selectedIndex).deletable : true
    property int sortType: SortedGenericFolderList.ST_Name
    property int storageType: GenericFolder.ST_MapFolder
    function rows() { return manager.folders.rowCount() }
    function select(row) { manager.selectedIndex = row }
    function filter(pattern) { manager.folders.searchPattern = pattern }
}
)";

} // namespace

class TestGenericFolderQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qmlReadsFolders();
    void notCreatableFromQml_data();
    void notCreatableFromQml();
    void recordsStreamAfterRegistration();

private:
    QTemporaryDir m_dir;
};

void TestGenericFolderQml::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    registerQmlTypes();
}

void TestGenericFolderQml::qmlReadsFolders()
{
    DatabaseManager database(m_dir.filePath(QStringLiteral("maindb.sqlite")));
    GenericFolderManager manager(AbstractDatabaseStorageItem::ST_MapFolder, true, &database);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(READER, QUrl());
    std::unique_ptr<QObject> reader(component.create());
    QVERIFY2(reader, qPrintable(component.errorString()));
    reader->setProperty("manager", QVariant::fromValue(&manager));

    QCOMPARE(reader->property("sortType").toInt(), int(SortedGenericFolderList::ST_Name));
    QCOMPARE(reader->property("storageType").toInt(), int(AbstractDatabaseStorageItem::ST_MapFolder));
    QCOMPARE(reader->property("selectedLabel").toString(), QStringLiteral(" - "));
    QVERIFY(!reader->property("selectedDeletable").toBool());

    manager.addFolder(QStringLiteral("Alps"));
    QVariant rows;
    QMetaObject::invokeMethod(reader.get(), "rows", Q_RETURN_ARG(QVariant, rows));
    QCOMPARE(rows.toInt(), 2);
    QCOMPARE(reader->property("selectedLabel").toString(), QStringLiteral("Alps"));
    QVERIFY(reader->property("selectedDeletable").toBool());

    QMetaObject::invokeMethod(reader.get(), "select", Q_ARG(QVariant, 0));
    QCOMPARE(manager.selectedIndex(), 0);
    QCOMPARE(manager.getSelectedFolderId(), qlonglong(-1));
    QMetaObject::invokeMethod(reader.get(), "filter", Q_ARG(QVariant, QStringLiteral("alp")));
    QMetaObject::invokeMethod(reader.get(), "rows", Q_RETURN_ARG(QVariant, rows));
    QCOMPARE(rows.toInt(), 1);
}

void TestGenericFolderQml::notCreatableFromQml_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("GenericFolder") << "GenericFolder";
    QTest::newRow("SortedGenericFolderList") << "SortedGenericFolderList";
    QTest::newRow("GenericFolderManager") << "GenericFolderManager";
}

void TestGenericFolderQml::notCreatableFromQml()
{
    QFETCH(QString, type);
    QVERIFY(!qmlCreationError(type).isEmpty());
}

void TestGenericFolderQml::recordsStreamAfterRegistration()
{
    for (const char *name : {"GroundSpeakCachePoint", "GroundSpeakCachePointAttribute", "GroundSpeakCachePointLog"}) {
        const int id = QMetaType::type(name);
        QVERIFY2(id != QMetaType::UnknownType, name);
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << QVariant(id, nullptr);
        QDataStream in(data);
        QVariant copy;
        in >> copy;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(copy.userType(), id);
    }
}

QTEST_MAIN(TestGenericFolderQml)
#include "tst_genericfolderqml.moc"
