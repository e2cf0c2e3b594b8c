// Geocache records: defaults, the stored stream formats (golden files and a field-by-field
// read of the layout), the version that is read but not checked, records inside streamed
// variants, and a record that travels with a waypoint through the waypoint table.

#include <QDataStream>
#include <QGeoShape>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/databasemanager.h"
#include "support/goldenfile.h"
#include "support/testpaths.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/groundspeakcachepointattribute.h"
#include "waypoints/groundspeakcachepointlog.h"
#include "waypoints/trackwaypoint.h"

namespace {

// The storage writes its maps with this stream version.
constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_5_11;

GroundSpeakCachePointAttribute makeAttribute(int id, int inc, const QString &text)
{
    GroundSpeakCachePointAttribute attribute;
    attribute.id = id;
    attribute.inc = inc;
    attribute.text = text;
    return attribute;
}

GroundSpeakCachePointLog makeLog(int id, qint64 time, const QString &type, int finderId, const QString &finder,
                                 const QString &text)
{
    GroundSpeakCachePointLog log;
    log.id = id;
    log.time = time;
    log.type = type;
    log.finderId = finderId;
    log.finder = finder;
    log.text = text;
    return log;
}

GroundSpeakCachePoint makePoint()
{
    GroundSpeakCachePoint point;
    point.id = 1234567;
    point.available = false;
    point.archived = true;
    point.name = QStringLiteral("Über den Wolken");
    point.placedBy = QStringLiteral("Hütte & Co");
    point.owner = QStringLiteral("owner");
    point.ownerId = -42;
    point.type = QStringLiteral("Traditional Cache");
    point.container = QStringLiteral("Small");
    point.attributes = {QVariant::fromValue(makeAttribute(6, 1, QStringLiteral("Recommended for kids"))),
                        QVariant::fromValue(makeAttribute(24, 0, QStringLiteral("Wheelchair accessible")))};
    point.difficulty = 1.5f;
    point.terrain = 4.0f;
    point.country = QStringLiteral("Österreich");
    point.state = QStringLiteral("Tirol");
    point.shortDescription = QStringLiteral("short");
    point.longDescription = QStringLiteral("long\nwith a line feed");
    point.encodedHints = QStringLiteral("Haqre n fgbar");
    point.logs = {QVariant::fromValue(makeLog(1, 1262347200000, QStringLiteral("Found it"), 77,
                                              QStringLiteral("Finder"), QStringLiteral("TFTC"))),
                  QVariant::fromValue(makeLog(2, -1000, QStringLiteral("Didn't find it"), 0, QString(), QString()))};
    return point;
}

template<typename T>
QByteArray streamed(const T &value)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(STREAM_VERSION);
    out << value;
    return data;
}

template<typename T>
T readBack(const QByteArray &data, QDataStream::Status *status = nullptr, bool *atEnd = nullptr)
{
    QDataStream in(data);
    in.setVersion(STREAM_VERSION);
    T value;
    in >> value;
    if (status)
        *status = in.status();
    if (atEnd)
        *atEnd = in.atEnd();
    return value;
}

QString goldenPath(const char *name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/waypoints/%1.bin").arg(QLatin1String(name));
}

} // namespace

class TestGroundSpeakCachePoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void parseBoolString_data();
    void parseBoolString();
    void goldenFiles_data();
    void goldenFiles();
    void pointLayout();
    void roundTrip();
    void otherVersionIsReadWithoutCheck();
    void variantsInStreamedMap();
    void travelsWithWaypointThroughStorage();

private:
    QTemporaryDir m_dir;
};

void TestGroundSpeakCachePoint::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    QVERIFY(m_dir.isValid());
    GroundSpeakCachePoint::registerMetaType();
    GroundSpeakCachePoint::registerMetaType();
}

void TestGroundSpeakCachePoint::defaults()
{
    const GroundSpeakCachePoint point;
    QCOMPARE(point.id, 0);
    QVERIFY(point.available);
    QVERIFY(!point.archived);
    QVERIFY(point.name.isEmpty() && point.placedBy.isEmpty() && point.owner.isEmpty() && point.type.isEmpty());
    QVERIFY(point.container.isEmpty() && point.country.isEmpty() && point.state.isEmpty());
    QVERIFY(point.shortDescription.isEmpty() && point.longDescription.isEmpty() && point.encodedHints.isEmpty());
    QCOMPARE(point.ownerId, 0);
    QCOMPARE(point.difficulty, 0.0f);
    QCOMPARE(point.terrain, 0.0f);
    QVERIFY(point.attributes.isEmpty() && point.logs.isEmpty());
    const GroundSpeakCachePointAttribute attribute;
    QVERIFY(attribute.id == 0 && attribute.inc == 0 && attribute.text.isEmpty());
    const GroundSpeakCachePointLog log;
    QVERIFY(log.id == 0 && log.time == 0 && log.finderId == 0);
    QVERIFY(log.type.isEmpty() && log.finder.isEmpty() && log.text.isEmpty());

    QCOMPARE(QByteArray(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY), QByteArray("GroundSpeakCachePoint"));
    QCOMPARE(QMetaType::type("GroundSpeakCachePoint"), qMetaTypeId<GroundSpeakCachePoint>());
    QCOMPARE(QMetaType::type("GroundSpeakCachePointAttribute"), qMetaTypeId<GroundSpeakCachePointAttribute>());
    QCOMPARE(QMetaType::type("GroundSpeakCachePointLog"), qMetaTypeId<GroundSpeakCachePointLog>());
}

void TestGroundSpeakCachePoint::parseBoolString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("upper case") << "TRUE" << true;
    QTest::newRow("mixed case") << "tRuE" << true;
    QTest::newRow("capitalised") << "True" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("null") << QString() << false;
    QTest::newRow("one") << "1" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("leading blank") << " true" << false;
    QTest::newRow("trailing blank") << "true " << false;
    QTest::newRow("longer") << "truely" << false;
}

void TestGroundSpeakCachePoint::parseBoolString()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(GroundSpeakCachePoint::parseBoolString(text), expected);
    // The reader hands attribute values as string references.
    const QString padded = QLatin1Char('<') + text + QLatin1Char('>');
    QCOMPARE(GroundSpeakCachePoint::parseBoolString(padded.midRef(1, text.size())), expected);
}

void TestGroundSpeakCachePoint::goldenFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("attribute") << goldenPath("groundspeakcachepointattribute")
                               << streamed(makeAttribute(6, 1, QStringLiteral("Recommended for kids")));
    QTest::newRow("log") << goldenPath("groundspeakcachepointlog")
                         << streamed(makeLog(9, 1262347200000, QStringLiteral("Found it"), 77, QStringLiteral("Finder"),
                                             QStringLiteral("TFTC")));
    QTest::newRow("cache point") << goldenPath("groundspeakcachepoint") << streamed(makePoint());
    QTest::newRow("default cache point") << goldenPath("groundspeakcachepoint_default")
                                         << streamed(GroundSpeakCachePoint());
    QTest::newRow("cache point in a variant")
        << goldenPath("groundspeakcachepoint_variant") << streamed(QVariant::fromValue(makePoint()));
}

void TestGroundSpeakCachePoint::goldenFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QString report;
    QVERIFY2(matchesGoldenFile(path, bytes, true, &report), qPrintable(report));
}

// Reads a written record with the primitive types of the stored format, one field after
// the other, so the layout is checked independently of the record's own load operator.
void TestGroundSpeakCachePoint::pointLayout()
{
    const GroundSpeakCachePoint point = makePoint();
    QDataStream in(streamed(point));
    in.setVersion(STREAM_VERSION);
    qint32 version = 0, id = 0, ownerId = 0;
    bool available = true, archived = false;
    QString name, placedBy, owner, type, container, country, state, shortDescription, longDescription, hints;
    quint32 attributeCount = 0, logCount = 0;
    double difficulty = 0, terrain = 0;
    in >> version >> id >> available >> archived >> name >> placedBy >> owner >> ownerId >> type >> container;
    QCOMPARE(version, 1);
    QCOMPARE(id, point.id);
    QCOMPARE(available, false);
    QCOMPARE(archived, true);
    QCOMPARE(name, point.name);
    QCOMPARE(placedBy, point.placedBy);
    QCOMPARE(owner, point.owner);
    QCOMPARE(ownerId, point.ownerId);
    QCOMPARE(type, point.type);
    QCOMPARE(container, point.container);
    in >> attributeCount;
    QCOMPARE(attributeCount, 2u);
    for (quint32 i = 0; i < attributeCount; ++i) {
        QVariant attribute;
        in >> attribute;
        QCOMPARE(attribute, point.attributes.at(int(i)));
    }
    // The ratings are floats written at the stream's default double precision: 8 bytes each.
    in >> difficulty >> terrain;
    QCOMPARE(difficulty, 1.5);
    QCOMPARE(terrain, 4.0);
    in >> country >> state >> shortDescription >> longDescription >> hints >> logCount;
    QCOMPARE(country, point.country);
    QCOMPARE(state, point.state);
    QCOMPARE(shortDescription, point.shortDescription);
    QCOMPARE(longDescription, point.longDescription);
    QCOMPARE(hints, point.encodedHints);
    QCOMPARE(logCount, 2u);
    for (quint32 i = 0; i < logCount; ++i) {
        QVariant log;
        in >> log;
        QCOMPARE(log, point.logs.at(int(i)));
    }
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());

    // The two nested records, field by field.
    QDataStream attributeIn(streamed(makeAttribute(6, 1, QStringLiteral("a"))));
    qint32 attributeVersion = 0, attributeId = 0, inc = 0;
    QString attributeText;
    attributeIn >> attributeVersion >> attributeId >> inc >> attributeText;
    QCOMPARE(QVector<qint32>({attributeVersion, attributeId, inc}), QVector<qint32>({1, 6, 1}));
    QCOMPARE(attributeText, QStringLiteral("a"));
    QVERIFY(attributeIn.atEnd());

    QDataStream logIn(
        streamed(makeLog(9, 1262347200000, QStringLiteral("t"), 77, QStringLiteral("f"), QStringLiteral("x"))));
    qint32 logVersion = 0, logId = 0, finderId = 0;
    qint64 time = 0;
    QString logType, finder, text;
    logIn >> logVersion >> logId >> time >> logType >> finderId >> finder >> text;
    QCOMPARE(QVector<qint32>({logVersion, logId, finderId}), QVector<qint32>({1, 9, 77}));
    QCOMPARE(time, Q_INT64_C(1262347200000));
    QCOMPARE(QStringList({logType, finder, text}), QStringList({"t", "f", "x"}));
    QVERIFY(logIn.atEnd());
}

void TestGroundSpeakCachePoint::roundTrip()
{
    const GroundSpeakCachePoint point = makePoint();
    QDataStream::Status status = QDataStream::ReadCorruptData;
    bool atEnd = false;
    const GroundSpeakCachePoint copy = readBack<GroundSpeakCachePoint>(streamed(point), &status, &atEnd);
    QCOMPARE(status, QDataStream::Ok);
    QVERIFY(atEnd);
    QVERIFY(copy == point);
    QCOMPARE(copy.attributes.size(), 2);
    QCOMPARE(copy.attributes.at(1).value<GroundSpeakCachePointAttribute>().text,
             QStringLiteral("Wheelchair accessible"));
    QCOMPARE(copy.logs.at(1).value<GroundSpeakCachePointLog>().time, Q_INT64_C(-1000));

    const GroundSpeakCachePoint defaults = readBack<GroundSpeakCachePoint>(streamed(GroundSpeakCachePoint()));
    QVERIFY(defaults == GroundSpeakCachePoint());

    GroundSpeakCachePoint changed = point;
    changed.logs[0] = QVariant::fromValue(
        makeLog(1, 1262347200001, QStringLiteral("Found it"), 77, QStringLiteral("Finder"), QStringLiteral("TFTC")));
    QVERIFY(changed != point);
}

void TestGroundSpeakCachePoint::otherVersionIsReadWithoutCheck()
{
    QByteArray attributeData;
    {
        QDataStream out(&attributeData, QIODevice::WriteOnly);
        out << qint32(7) << qint32(3) << qint32(1) << QStringLiteral("text");
    }
    const auto attribute = readBack<GroundSpeakCachePointAttribute>(attributeData);
    QVERIFY(attribute == makeAttribute(3, 1, QStringLiteral("text")));

    QByteArray logData;
    {
        QDataStream out(&logData, QIODevice::WriteOnly);
        out << qint32(0) << qint32(4) << qint64(5) << QStringLiteral("t") << qint32(6) << QStringLiteral("f")
            << QStringLiteral("x");
    }
    const auto log = readBack<GroundSpeakCachePointLog>(logData);
    QVERIFY(log == makeLog(4, 5, QStringLiteral("t"), 6, QStringLiteral("f"), QStringLiteral("x")));

    QByteArray pointData = streamed(makePoint());
    pointData[3] = 2; // the version, big-endian qint32 at the start
    QDataStream::Status status = QDataStream::ReadCorruptData;
    const auto point = readBack<GroundSpeakCachePoint>(pointData, &status);
    QCOMPARE(status, QDataStream::Ok);
    QVERIFY(point == makePoint());
}

void TestGroundSpeakCachePoint::variantsInStreamedMap()
{
    const QVariantMap fields{
        {QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY), QVariant::fromValue(makePoint())},
        {QStringLiteral("other"), 5}};
    QDataStream::Status status = QDataStream::ReadCorruptData;
    const QVariantMap copy = readBack<QVariantMap>(streamed(fields), &status);
    QCOMPARE(status, QDataStream::Ok);
    const QVariant value = copy.value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY));
    QCOMPARE(value.userType(), qMetaTypeId<GroundSpeakCachePoint>());
    QVERIFY(value.value<GroundSpeakCachePoint>() == makePoint());
    // Registered comparisons make equal records equal inside variants, too.
    QCOMPARE(copy, fields);
}

void TestGroundSpeakCachePoint::travelsWithWaypointThroughStorage()
{
    const QString path = m_dir.filePath(QStringLiteral("maindb.sqlite"));
    qlonglong overlayId = -1;
    {
        DatabaseManager database(path);
        QVERIFY(database.isOpen());
        BookmarkOverlay overlay;
        QVERIFY(database.saveOverlay(&overlay));
        overlayId = overlay.dbRowId();
        TrackWaypoint waypoint(QGeoCoordinate(47.26, 11.39, 574));
        waypoint.update_name(QStringLiteral("GC12345"));
        waypoint.update_specialFields(
            {{QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY), QVariant::fromValue(makePoint())}});
        QVERIFY(database.saveOverlayWaypoint(&waypoint, overlayId));
    }
    // A restart: a new facade on the same file.
    DatabaseManager database(path);
    bool ok = false;
    const QList<TrackWaypoint *> loaded = database.loadOverlayWaypoints(overlayId, -1, QGeoShape(), QString(), &ok);
    QVERIFY(ok);
    QCOMPARE(loaded.size(), 1);
    const QVariant value =
        loaded.first()->specialFields().value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY));
    QCOMPARE(value.userType(), qMetaTypeId<GroundSpeakCachePoint>());
    const GroundSpeakCachePoint point = value.value<GroundSpeakCachePoint>();
    QVERIFY(point == makePoint());
    QCOMPARE(point.logs.at(0).value<GroundSpeakCachePointLog>().finder, QStringLiteral("Finder"));
    QCOMPARE(loaded.first()->name(), QStringLiteral("GC12345"));
    qDeleteAll(loaded);
}

QTEST_GUILESS_MAIN(TestGroundSpeakCachePoint)
#include "tst_groundspeakcachepoint.moc"
