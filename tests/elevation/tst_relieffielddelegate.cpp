// The relief field in a form on the virtual display: the scheme drawn as a gradient bar, and
// the choice of another scheme through the form dialog.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/qmlregistration.h"
#include "elevation/relieffield.h"
#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"

namespace {

const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "qrc:/qml/forms"
ApplicationWindow {
    width: 480
    height: 640
    visible: true
    property alias dialog: dialog
    property alias form: form
    property Item dialogContent: dialog.contentItem
    GenericFieldForm {
        id: form
        anchors.fill: parent
        fields: formFields
    }
    FieldEditDialog {
        id: dialog
        objectName: "dialog"
        cancelable: true
    }
}
)";

void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> *found)
{
    if (root->objectName() == name && root->isVisible())
        found->append(root);
    for (QQuickItem *child : root->childItems())
        collect(child, name, found);
}

} // namespace

class TestReliefFieldDelegate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QQmlError> m_warnings;
    ReliefObject *m_relief = nullptr;
    ReliefField *m_field = nullptr;
    ReliefField *m_fixed = nullptr;

    QList<QQuickItem *> bars(const char *holder) const
    {
        QList<QQuickItem *> found;
        if (auto *root = m_window->property(holder).value<QQuickItem *>())
            collect(root, QStringLiteral("reliefBar"), &found);
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF(0, 0)).y() < b->mapToScene(QPointF(0, 0)).y();
        });
        return found;
    }
    QList<QQuickItem *> formBars() const { return bars("form"); }
    QList<QQuickItem *> dialogBars() const { return bars("dialogContent"); }

    // The colours a few pixels inside the left and right ends of a bar, in the middle row.
    QPair<QColor, QColor> ends(QQuickItem *bar) const
    {
        const QImage image = m_window->grabWindow();
        const qreal ratio = m_window->effectiveDevicePixelRatio();
        const QPointF left = bar->mapToScene(QPointF(4, bar->height() / 2)) * ratio;
        const QPointF right = bar->mapToScene(QPointF(bar->width() - 5, bar->height() / 2)) * ratio;
        return {image.pixelColor(left.toPoint()), image.pixelColor(right.toPoint())};
    }

    static bool near(const QColor &actual, const QColor &expected)
    {
        return qAbs(actual.red() - expected.red()) <= 12 && qAbs(actual.green() - expected.green()) <= 12
               && qAbs(actual.blue() - expected.blue()) <= 12;
    }

    void click(QQuickItem *item)
    {
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    }

private slots:
    void initTestCase()
    {
        registerQmlTypes();
        qRegisterMetaType<GenericFieldList *>();
    }

    void init()
    {
        m_warnings.clear();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });
        auto *fields = new GenericFieldList(m_engine.get());
        m_relief = new ReliefObject(fields, ReliefObjectList::defaultEntries());
        m_field = new ReliefField(m_relief, QStringLiteral("Colors"));
        fields->append(m_field);
        m_fixed = new ReliefField(
            new ReliefObject(fields, {ReliefColorEntry(0, 0, 0, 255, 0.0), ReliefColorEntry(255, 255, 255, 255, 1.0)}),
            QString());
        m_fixed->update_changeable(false);
        fields->append(m_fixed);
        m_engine->rootContext()->setContextProperty(QStringLiteral("formFields"), fields);
        QQmlComponent component(m_engine.get());
        component.setData(SCENE, QUrl(QStringLiteral("qrc:/tests/relief.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        TRY_COMPARE(formBars().size(), 2);
    }

    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void barShowsTheScheme()
    {
        const QList<QQuickItem *> found = formBars();
        QVERIFY(found.at(0)->width() > 100);
        QPair<QColor, QColor> colours;
        TRY_VERIFY((colours = ends(found.at(0)), near(colours.first, Qt::blue) && near(colours.second, Qt::red)));
        colours = ends(found.at(1));
        QVERIFY(near(colours.first, Qt::black));
        QVERIFY(near(colours.second, Qt::white));
        // The middle of the default scheme is green.
        const QImage image = m_window->grabWindow();
        const QPointF middle = found.at(0)->mapToScene(QPointF(found.at(0)->width() / 2, found.at(0)->height() / 2))
                               * m_window->effectiveDevicePixelRatio();
        QVERIFY(near(image.pixelColor(middle.toPoint()), Qt::green));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString()));
    }

    void fixedFieldReportsItsClick()
    {
        QSignalSpy clicks(m_fixed, &ReliefField::clicked);
        QSignalSpy dialogs(m_fixed, &ReliefField::showFieldEditDialog);
        click(formBars().at(1));
        TRY_COMPARE(clicks.count(), 1);
        QCOMPARE(dialogs.count(), 0);
    }

    // A click opens the choice in the form dialog; a click on the grey scheme takes it, closes
    // the dialog and redraws the bar.
    void choosingAnotherScheme()
    {
        QObject *dialog = m_window->property("dialog").value<QObject *>();
        connect(m_field, &ReliefField::showFieldEditDialog, this, [dialog](QString, GenericFieldList *fields, bool) {
            dialog->setProperty("fields", QVariant::fromValue(fields));
            QMetaObject::invokeMethod(dialog, "open");
        });
        QSignalSpy changes(m_field, &ReliefField::reliefChanged);
        click(formBars().at(0));
        TRY_VERIFY(dialog->property("opened").toBool());
        ReliefObjectList schemes;
        TRY_COMPARE(dialogBars().size(), schemes.count());
        QQuickItem *grey = dialogBars().at(1);
        TRY_VERIFY(grey->mapToScene(QPointF(0, 0)).y() >= 0);
        click(grey);
        TRY_COMPARE(changes.count(), 1);
        TRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(m_relief->entries(), schemes.at(1)->entries());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPair<QColor, QColor> colours;
        TRY_VERIFY(
            (colours = ends(formBars().at(0)), near(colours.first, Qt::black) && near(colours.second, Qt::white)));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString()));
    }
};

QTEST_MAIN(TestReliefFieldDelegate)
#include "tst_relieffielddelegate.moc"
