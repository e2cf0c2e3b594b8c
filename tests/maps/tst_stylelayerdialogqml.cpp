// The style-layer dialog on the virtual display: the base layers of a theme's style menu by
// name with the theme's default chosen on first use, the overlays of the chosen layer in
// their states, another layer picked with a click, and finish emitted once on closing. The
// test leaves a screenshot of the dialog beside its executable (tst_stylelayerdialogqml.png).

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/stylelayerselectionobject.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "stylemenuthemes.h"
#include "support/testwait.h"

namespace {

const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "qrc:/qml"
ApplicationWindow {
    width: 480
    height: 640
    visible: true
    property Component dialogComponent: StyleLayerDialog { objectName: "styleLayerDialog" }
    function openDialog(selection) {
        const dialog = dialogComponent.createObject(contentItem, {"selectionObject": selection})
        dialog.open()
        return dialog
    }
}
)";

QQuickItem *row(QObject *list, int index)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

QStringList rowTexts(QObject *list)
{
    QStringList texts;
    for (int i = 0; i < list->property("count").toInt(); ++i) {
        const QQuickItem *item = row(list, i);
        texts << (item ? item->property("text").toString() : QStringLiteral("<no row>"));
    }
    return texts;
}

QList<bool> rowChecks(QObject *list)
{
    QList<bool> checks;
    for (int i = 0; i < list->property("count").toInt(); ++i) {
        const QQuickItem *item = row(list, i);
        checks << (item && item->property("checked").toBool());
    }
    return checks;
}

} // namespace

class TestStyleLayerDialogQml : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_theme;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QQmlError> m_warnings;

    QPointer<QObject> openDialog(StyleLayerSelectionObject *selection)
    {
        QVariant dialog;
        QMetaObject::invokeMethod(m_window.get(), "openDialog", Q_RETURN_ARG(QVariant, dialog),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject *>(selection)));
        return dialog.value<QObject *>();
    }

    QObject *child(QObject *dialog, const char *name) const
    {
        return dialog->findChild<QObject *>(QLatin1String(name));
    }

    void click(QQuickItem *item)
    {
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Q_INIT_RESOURCE(qml);
        registerQmlTypes();
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        QVERIFY(m_dir.isValid());
        m_theme = stylemenuthemes::write(m_dir.path(), "menu.xml", stylemenuthemes::menuTheme());
        QVERIFY(!m_theme.isEmpty());
    }

    void init()
    {
        m_warnings.clear();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });
        QQmlComponent component(m_engine.get());
        component.setData(SCENE, QUrl(QStringLiteral("qrc:/tests/stylelayerdialog.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString()));
        m_window.reset();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new style: the theme's default layer is chosen, its overlays show the theme's defaults;
    // a click on the other layer shows that layer's overlays; OK emits finish once and the
    // choice reads back from the settings string.
    void chooseAnotherLayer()
    {
        MapsforgeStyleSettings settings;
        settings.initialize(m_theme, QStringLiteral("en"));
        StyleLayerSelectionObject selection(&settings);
        QSignalSpy finished(&selection, &StyleLayerSelectionObject::finish);
        QPointer<QObject> dialog = openDialog(&selection);
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());

        QObject *layers = child(dialog, "layerList");
        QObject *overlays = child(dialog, "overlayList");
        QVERIFY(layers && overlays);
        TRY_COMPARE(rowTexts(layers), QStringList({"Cycling", "Hiking"}));
        QCOMPARE(rowChecks(layers), QList<bool>({false, true}));
        TRY_COMPARE(rowTexts(overlays), QStringList({"Huts", "Peaks", "Wasser"}));
        QCOMPARE(rowChecks(overlays), QList<bool>({true, false, true}));
        const QImage shot = m_window->grabWindow();
        QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("tst_stylelayerdialogqml.png")));

        click(row(layers, 0));
        TRY_COMPARE(settings.sortedLayers()->selectedLayer()->name(), QStringLiteral("Cycling"));
        TRY_COMPARE(rowTexts(overlays), QStringList({"Huts", "Peaks"}));
        QCOMPARE(rowChecks(layers), QList<bool>({true, false}));
        QCOMPARE(rowChecks(overlays), QList<bool>({true, false}));
        click(row(overlays, 1));
        TRY_COMPARE(rowChecks(overlays), QList<bool>({true, true}));
        QVERIFY(m_window->grabWindow().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("tst_stylelayerdialogqml-cycling.png")));

        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_VERIFY(dialog.isNull());
        QCOMPARE(finished.count(), 1);
        const QString written = settings.getSettingsString();
        QCOMPARE(written, QStringLiteral("bike,huts,peaks"));

        MapsforgeStyleSettings reread;
        reread.setSettingsString(written);
        reread.initialize(m_theme, QStringLiteral("en"));
        QCOMPARE(reread.sortedLayers()->selectedLayer()->name(), QStringLiteral("Cycling"));
        QCOMPARE(reread.getCategories({}), settings.getCategories({}));
    }

    // Closed in any way, the dialog answers once.
    void closingAnswersOnce_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("ok") << QByteArray("accept");
        QTest::newRow("rejected") << QByteArray("reject");
        QTest::newRow("closed") << QByteArray("close");
    }
    void closingAnswersOnce()
    {
        QFETCH(QByteArray, method);
        MapsforgeStyleSettings settings;
        settings.setSettingsString(QStringLiteral("bike"));
        settings.initialize(m_theme, QStringLiteral("de"));
        StyleLayerSelectionObject selection(&settings);
        QSignalSpy finished(&selection, &StyleLayerSelectionObject::finish);
        QPointer<QObject> dialog = openDialog(&selection);
        QVERIFY(dialog);
        QObject *layers = child(dialog, "layerList");
        TRY_COMPARE(rowTexts(layers), QStringList({"Radfahren", "Wandern"}));
        QCOMPARE(rowChecks(layers), QList<bool>({true, false}));
        QVERIFY(QMetaObject::invokeMethod(dialog, method.constData()));
        TRY_VERIFY(dialog.isNull());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(settings.getSettingsString(), QStringLiteral("bike"));
    }
};

QTEST_MAIN(TestStyleLayerDialogQml)
#include "tst_stylelayerdialogqml.moc"
