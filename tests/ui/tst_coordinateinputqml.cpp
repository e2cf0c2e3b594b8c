#include <QGeoCoordinate>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/unithandler.h"
#include "support/testwait.h"
#include "ui/coordinateinputfield.h"

namespace {

const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/forms"
ApplicationWindow {
    width: 520
    height: 200
    visible: true
    CoordinateInputFieldDelegate {
        anchors.fill: parent
        field: coordinateField
    }
}
)";

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Types text into the window's focused item, one key at a time.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

// The coordinate editor in the reference system of the setting coordinateProjection: degrees
// for a geographic system, x and y in the system's unit for a projected one; the field keeps
// holding WGS 84.
class TestCoordinateInputQml : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<CoordinateInputField> m_field;
    QList<QQmlError> m_warnings;

    QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }

    static CoordinateProjection *projection() { return UnitHandler::instance()->coordinateProjection(); }

    // Types text into the input as a user would and finishes with Return.
    void type(QQuickItem *input, const QString &text)
    {
        input->forceActiveFocus();
        TRY_VERIFY(input->hasActiveFocus());
        QVERIFY(QMetaObject::invokeMethod(input, "selectAll"));
        typeText(m_window.get(), text);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
    }

    // Chooses the system and lets the editor follow (it does so once the event loop runs).
    void setProjection(const QString &key)
    {
        GlobalSettings::instance()->set_coordinateProjection(key);
        QTest::qWait(20);
    }

private slots:
    void initTestCase() { registerQmlTypes(); }

    void init()
    {
        setProjection(QStringLiteral("EPSG:4326"));
        m_warnings.clear();
        m_field = std::make_unique<CoordinateInputField>(QStringLiteral("Position"), QGeoCoordinate(47.5, 8.5, 420.0));
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });
        m_engine->rootContext()->setContextProperty(QStringLiteral("coordinateField"), m_field.get());
        QQmlComponent component(m_engine.get());
        component.setData(SCENE, QUrl(QStringLiteral("qrc:/tests/coordinate.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        QVERIFY2(m_warnings.isEmpty(), m_warnings.isEmpty() ? "" : qPrintable(m_warnings.first().toString()));
        m_window.reset();
        m_engine.reset();
        m_field.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void shownInTheSystemInForce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("projected");

        QTest::newRow("EPSG:4326") << "EPSG:4326"
                                   << "latitudeInput"
                                   << "longitudeInput" << false;
        QTest::newRow("EPSG:2056") << "EPSG:2056"
                                   << "xInput"
                                   << "yInput" << true;
        QTest::newRow("EPSG:3857") << "EPSG:3857"
                                   << "xInput"
                                   << "yInput" << true;
    }

    // Also switched while the editor is open.
    void shownInTheSystemInForce()
    {
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, projected);

        setProjection(key);
        TRY_VERIFY(item(first));
        QQuickItem *firstInput = item(first);
        QQuickItem *secondInput = item(second);
        QVERIFY(secondInput);
        if (!projected) {
            QCOMPARE(firstInput->property("text").toString(), QStringLiteral("47.500000"));
            QCOMPARE(secondInput->property("text").toString(), QStringLiteral("8.500000"));
            QVERIFY(!item(QStringLiteral("projectionUnit")));
            return;
        }
        const Point3D point = projection()->convertFromWGS84(47.5, 8.5);
        QCOMPARE(firstInput->property("text").toString(), QString::number(point.x(), 'f', 3));
        QCOMPARE(secondInput->property("text").toString(), QString::number(point.y(), 'f', 3));
        QQuickItem *unit = item(QStringLiteral("projectionUnit"));
        QVERIFY(unit);
        QCOMPARE(unit->property("text").toString(), projection()->unitString());
        QCOMPARE(projection()->unitString(), QStringLiteral("m"));
        if (key == QLatin1String("EPSG:2056")) {
            // Swiss grid: east before north.
            QVERIFY(point.x() > 2600000 && point.x() < 2700000);
            QVERIFY(point.y() > 1200000 && point.y() < 1300000);
        }
    }

    void switchingBackToDegrees()
    {
        setProjection(QStringLiteral("EPSG:2056"));
        TRY_VERIFY(item(QStringLiteral("xInput")));
        setProjection(QStringLiteral("EPSG:4326"));
        TRY_VERIFY(item(QStringLiteral("latitudeInput")));
        QCOMPARE(item(QStringLiteral("latitudeInput"))->property("text").toString(), QStringLiteral("47.500000"));
    }

    void typedPairSetsTheCoordinate()
    {
        setProjection(QStringLiteral("EPSG:2056"));
        TRY_VERIFY(item(QStringLiteral("xInput")));
        type(item(QStringLiteral("xInput")), QStringLiteral("2611000.25"));
        type(item(QStringLiteral("yInput")), QStringLiteral("1266500.75"));

        const QGeoCoordinate coordinate = m_field->coordinate();
        QVERIFY(coordinate.isValid());
        QCOMPARE(coordinate.altitude(), 420.0);
        // The first edit already moved the position, so x is shown again rounded to the millimetre.
        const QGeoCoordinate expected = projection()->convertToWGS84(2611000.25, 1266500.75);
        QVERIFY2(coordinate.distanceTo(expected) < 0.002,
                 qPrintable(QStringLiteral("%1 %2").arg(coordinate.toString(), expected.toString())));
        const Point3D back = projection()->convertFromWGS84(coordinate);
        QVERIFY2(qAbs(back.x() - 2611000.25) < 0.001, qPrintable(QString::number(back.x(), 'f', 6)));
        QVERIFY2(qAbs(back.y() - 1266500.75) < 0.001, qPrintable(QString::number(back.y(), 'f', 6)));
        QCOMPARE(item(QStringLiteral("xInput"))->property("text").toString(), QStringLiteral("2611000.250"));
    }

    void valueThatDoesNotConvertLeavesTheCoordinate()
    {
        // Far outside its zone a transverse Mercator grid has no inverse.
        setProjection(QStringLiteral("EPSG:25832"));
        TRY_VERIFY(item(QStringLiteral("xInput")));
        QVERIFY(!projection()->convertToWGS84(1e9, 1e9).isValid());
        type(item(QStringLiteral("xInput")), QStringLiteral("1000000000"));
        QCOMPARE(m_field->coordinate(), QGeoCoordinate(47.5, 8.5, 420.0));
        type(item(QStringLiteral("yInput")), QStringLiteral("1000000000"));
        QCOMPARE(m_field->coordinate(), QGeoCoordinate(47.5, 8.5, 420.0));
    }
};

QTEST_MAIN(TestCoordinateInputQml)
#include "tst_coordinateinputqml.moc"
