#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "media/mediaentry.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/checkboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/iconmanager.h"
#include "ui/iconpickerobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

const char *const PICKER_SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "qrc:/qml"
ApplicationWindow {
    width: 600
    height: 900
    visible: true
    property alias page: page
    IconPickerPage {
        id: page
        objectName: "page"
        anchors.fill: parent
        request: pickerRequest
    }
}
)";

const char *const FORM_SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "qrc:/qml"
ApplicationWindow {
    width: 600
    height: 900
    visible: true
    property alias page: page
    FieldEditPage {
        id: page
        objectName: "page"
        anchors.fill: parent
        title: "Edit waypoint"
        fields: formFields
        bottomMenus: formBottomMenus
        topMenus: formTopMenus
        cancelable: true
    }
}
)";

QList<QQuickItem *> findItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &accept)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (accept(root))
        found << root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        found << findItems(child, accept);
    return found;
}

QList<QQuickItem *> named(QQuickItem *root, const QString &name)
{
    return findItems(root, [name](QQuickItem *item) { return item->objectName() == name; });
}

QList<QQuickItem *> withText(QQuickItem *root, const QString &text)
{
    return findItems(root, [text](QQuickItem *item) {
        return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
    });
}

} // namespace

class TestPickerPagesQml : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QQmlError> m_warnings;
    QString m_userIcon;

    // The window's root item: the page and the overlay that pop-ups are drawn in.
    QQuickItem *root() const { return m_window->contentItem(); }

    QString warningsText() const
    {
        QStringList texts;
        for (const QQmlError &warning : m_warnings)
            texts << warning.toString();
        return texts.join(QLatin1Char('\n'));
    }

    bool load(const char *scene)
    {
        QQmlComponent component(m_engine.get());
        component.setData(scene, QUrl(QStringLiteral("qrc:/tests/scene.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!m_window) {
            qWarning() << component.errorString();
            return false;
        }
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    QObject *page() const { return m_window->property("page").value<QObject *>(); }

    void click(QQuickItem *target)
    {
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    }

private slots:
    void initTestCase()
    {
        registerQmlTypes();
        QDir().mkpath(GlobalSettings::instance()->iconsPath());
        m_userIcon = QDir(GlobalSettings::instance()->iconsPath()).filePath(QStringLiteral("own.png"));
        QImage image(QSize(32, 32), QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(m_userIcon));
    }

    void init()
    {
        m_warnings.clear();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });
    }

    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }

    void pickerShowsTheLibraryAndMarksTheSelectedIcon()
    {
        IconPickerObject request(QStringLiteral("qrc:/images/marker_red.png"));
        m_engine->rootContext()->setContextProperty(QStringLiteral("pickerRequest"), &request);
        QVERIFY(load(PICKER_SCENE));

        QQuickItem *grid = named(root(), QStringLiteral("iconGrid")).value(0);
        QVERIFY(grid);
        QCOMPARE(grid->property("count").toInt(), 553);
        TRY_COMPARE(named(root(), QStringLiteral("selectedIconCell")).size(), 1);
        QCOMPARE(page()->property("title").toString(), Translator::instance()->strSelectImage());

        // A user icon is drawn from its file.
        grid->setProperty("contentY", grid->property("contentHeight").toDouble());
        TRY_VERIFY(!findItems(root(), [this](QQuickItem *item) {
                        return item->inherits("QQuickImage")
                               && item->property("source").toUrl() == QUrl::fromLocalFile(m_userIcon)
                               && item->property("status").toInt() == 1;
                    }).isEmpty());
    }

    void pickerAnswersTheChosenIconOnce()
    {
        IconPickerObject request(QStringLiteral("qrc:/images/marker_red.png"));
        m_engine->rootContext()->setContextProperty(QStringLiteral("pickerRequest"), &request);
        QSignalSpy answers(&request, &IconPickerObject::finished);
        QVERIFY(load(PICKER_SCENE));
        QSignalSpy closing(page(), SIGNAL(closeRequested()));
        auto *manager = page()->property("iconManager").value<IconManager *>();
        QVERIFY(manager);

        QQuickItem *cell = named(root(), QStringLiteral("iconCell")).value(3);
        QVERIFY(cell);
        click(cell);
        TRY_COMPARE(named(root(), QStringLiteral("iconPopupEntry")).size(), 1);
        QCOMPARE(manager->popupMenuEntries()->count(), 1);
        QQuickItem *select = named(root(), QStringLiteral("iconPopupEntry")).first();
        QCOMPARE(named(select, QStringLiteral("iconPopupEntryTitle")).first()->property("text").toString(),
                 Translator::instance()->strSelect());
        click(select);

        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.first().first().toString(), manager->icons()->get(3)->file());
        QCOMPARE(closing.count(), 1);
        // The pop-up's entries go once it closed.
        TRY_COMPARE(manager->popupMenuEntries()->count(), 0);

        // Destroying the page afterwards answers nothing more.
        m_window.reset();
        QCOMPARE(answers.count(), 1);
    }

    void pickerClosedWithoutChoiceAnswersEmpty_data()
    {
        QTest::addColumn<bool>("managerCloses");
        QTest::newRow("page destroyed") << false;
        QTest::newRow("manager asks to close") << true;
    }

    void pickerClosedWithoutChoiceAnswersEmpty()
    {
        QFETCH(bool, managerCloses);
        IconPickerObject request(m_userIcon);
        m_engine->rootContext()->setContextProperty(QStringLiteral("pickerRequest"), &request);
        QSignalSpy answers(&request, &IconPickerObject::finished);
        QVERIFY(load(PICKER_SCENE));
        QSignalSpy closing(page(), SIGNAL(closeRequested()));
        if (managerCloses)
            page()->property("iconManager").value<IconManager *>()->handleClose(-1);
        else
            m_window.reset();
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.first().first().toString(), QString());
        QCOMPARE(closing.count(), managerCloses ? 1 : 0);
    }

    void formPageSavesAndCloses_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("saved");
        QTest::newRow("close saves") << Translator::instance()->strClose() << true;
        QTest::newRow("cancel cancels") << Translator::instance()->strCancel() << false;
    }

    void formPageSavesAndCloses()
    {
        QFETCH(QString, entry);
        QFETCH(bool, saved);

        IconManager manager;
        auto *fields = new GenericFieldList(&manager);
        auto *name = new TextInputField(QStringLiteral("Name"), QStringLiteral("Hut"));
        fields->append(name);
        auto *grid = new CheckboxField(QStringLiteral("Show grid"), false);
        grid->update_section(QStringLiteral("Display"));
        fields->append(grid);
        QPointer<MenuInfoItemList> bottomMenus = manager.createFieldEditBottomMenus(fields, true);
        MenuInfoItemList topMenus;
        MenuInfoItem *search = topMenus.createItem(Translator::instance()->strSearch(), QStringLiteral("S"), true,
                                                   MenuInfoItem::MT_Button);
        connect(search, &MenuInfoItem::triggered, fields, &GenericFieldList::toggleSearchField);
        QSignalSpy saves(fields, &GenericFieldList::save);
        QSignalSpy cancels(fields, &GenericFieldList::cancel);
        connect(fields, &GenericFieldList::save, fields, &GenericFieldList::editingFinished);
        connect(fields, &GenericFieldList::cancel, fields, &GenericFieldList::editingFinished);

        m_engine->rootContext()->setContextProperty(QStringLiteral("formFields"), fields);
        m_engine->rootContext()->setContextProperty(QStringLiteral("formBottomMenus"), bottomMenus.data());
        m_engine->rootContext()->setContextProperty(QStringLiteral("formTopMenus"), &topMenus);
        QVERIFY(load(FORM_SCENE));
        QSignalSpy closing(page(), SIGNAL(closeRequested()));

        QCOMPARE(named(root(), QStringLiteral("fieldEditTitle")).first()->property("text").toString(),
                 QStringLiteral("Edit waypoint"));
        TRY_COMPARE(named(root(), QStringLiteral("textInput")).size(), 1);
        QCOMPARE(named(root(), QStringLiteral("checkBox")).size(), 1);
        QVERIFY(named(root(), QStringLiteral("fieldEditSearch")).isEmpty());

        // The manager's search entry shows the search field, which filters the form.
        click(withText(root(), Translator::instance()->strSearch()).first());
        QVERIFY(fields->managerSearchFieldVisible());
        QQuickItem *searchField = named(root(), QStringLiteral("fieldEditSearch")).value(0);
        QVERIFY(searchField);
        TRY_VERIFY(searchField->hasActiveFocus());
        for (const char c : QByteArray("GRID"))
            QTest::keyClick(m_window.get(), c);
        QCOMPARE(fields->managerLastSearchTerm(), QStringLiteral("GRID"));
        TRY_COMPARE(named(root(), QStringLiteral("textInput")).size(), 0);
        QCOMPARE(named(root(), QStringLiteral("checkBox")).size(), 1);

        QCOMPARE(withText(root(), Translator::instance()->strClose()).size(), 1);
        QCOMPARE(withText(root(), Translator::instance()->strCancel()).size(), 1);
        click(withText(root(), entry).first());
        QCOMPARE(saves.count(), saved ? 1 : 0);
        QCOMPARE(cancels.count(), saved ? 0 : 1);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(page()->property("fields").value<QObject *>(), nullptr);
        TRY_VERIFY(!bottomMenus);
    }
};

QTEST_MAIN(TestPickerPagesQml)
#include "tst_pickerpagesqml.moc"
