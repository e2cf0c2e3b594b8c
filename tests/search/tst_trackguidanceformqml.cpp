#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/abstractmanager.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

#include "formmanager.h"
#include "support/mainpagewindow.h"
#include "trackguidancetestsupport.h"

namespace {

// The form view the guidance settings page shows.
const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/forms"
ApplicationWindow {
    width: 520
    height: 1900
    visible: true
    GenericFieldForm {
        anchors.fill: parent
        cacheBuffer: 4000
        fields: formFields
    }
}
)";

/// Those of the candidate texts that a visible text item shows, top to bottom.
QStringList shownTexts(QQuickItem *root, const QStringList &candidates)
{
    QStringList texts;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->inherits("QQuickText") && candidates.contains(child->property("text").toString()))
                texts << child->property("text").toString();
            collect(child);
        }
    };
    collect(root);
    return texts;
}

} // namespace

/// The guidance settings form of a track on screen: its three alert sections, and a section's
/// check box hiding the section's rows.
class TestTrackGuidanceFormQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sectionsAndHiddenRows();

private:
    QTemporaryDir m_dir;
};

void TestTrackGuidanceFormQml::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    DatabaseManager::init(m_dir.path(), QStringLiteral("guidanceformqml.db"));
    GlobalSettings::instance()->set_distanceMetric(UnitConstants::Metric);
    registerQmlTypes();
}

void TestTrackGuidanceFormQml::sectionsAndHiddenRows()
{
    FormManager manager;
    guidancetest::TestTrackRoutingProvider provider;
    provider.initialize();
    GenericFieldList *fields = nullptr;
    connect(&manager, &AbstractManager::showFieldEdit, this,
            [&fields](const QString &, GenericFieldList *shown) { fields = shown; });
    provider.showSettings(&manager);
    QVERIFY(fields);

    QQmlEngine engine;
    QList<QQmlError> warnings;
    engine.setOutputWarningsToStandardError(false);
    connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &w) { warnings << w; });
    engine.rootContext()->setContextProperty(QStringLiteral("formFields"), fields);
    QQmlComponent component(&engine);
    component.setData(SCENE, QUrl(QStringLiteral("qrc:/tests/scene.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QQuickItem *root = window->contentItem();

    const Translator *texts = Translator::instance();
    const QStringList sections{texts->strWaypoints(), texts->strRouteCorridor(), texts->strRouting()};
    TRY_COMPARE(shownTexts(root, sections), sections);
    // Waypoints: distance and count; route range: interval, from and to; the voice's volume,
    // pitch and rate. Turn alerts are off.
    TRY_COMPARE(mainpagetest::visibleItems(root, QStringLiteral("spinBox")).size(), 8);
    QCOMPARE(mainpagetest::visibleItems(root, QStringLiteral("textInput")).size(), 2);

    // The form's first check box enables the waypoint alerts.
    const QList<QQuickItem *> boxes = mainpagetest::visibleItems(root, QStringLiteral("checkBox"));
    QVERIFY(boxes.size() >= 3);
    QQuickItem *waypoints = boxes.first();
    QCOMPARE(waypoints->property("text").toString(), texts->strEnable());
    const QPointF centre = waypoints->mapToScene(QPointF(waypoints->width() / 4, waypoints->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    TRY_VERIFY(!provider.waypointAlerts());
    TRY_COMPARE(mainpagetest::visibleItems(root, QStringLiteral("spinBox")).size(), 6);
    QCOMPARE(mainpagetest::visibleItems(root, QStringLiteral("textInput")).size(), 1);
    QCOMPARE(shownTexts(root, sections), sections);

    QStringList warningTexts;
    for (const QQmlError &warning : qAsConst(warnings))
        warningTexts << warning.toString();
    QVERIFY2(warnings.isEmpty(), qPrintable(warningTexts.join(QLatin1Char('\n'))));
    window.reset();
}

QTEST_MAIN(TestTrackGuidanceFormQml)
#include "tst_trackguidanceformqml.moc"
