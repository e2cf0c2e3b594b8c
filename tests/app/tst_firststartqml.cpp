#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <memory>

#include "app/appconstants.h"
#include "app/appmanager.h"
#include "app/qmlregistration.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "support/userguidepage.h"
#include "support/warningrecorder.h"
#include "support/windowfocus.h"

namespace {

// The first visible item below root whose property name holds value.
QQuickItem *findItem(QQuickItem *root, const char *name, const QVariant &value)
{
    for (QQuickItem *item : root->childItems()) {
        if (item->isVisible() && item->property(name) == value)
            return item;
        if (QQuickItem *found = findItem(item, name, value))
            return found;
    }
    return nullptr;
}

bool insideOf(QQuickItem *item, QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

// A first start of the real main window: the wizard, the changelog and the getting-started
// question open one after another, each when the one before closes, and the wizard's theme
// and colours take effect at once. The keyboard stays in the dialog that is open, and its
// default button answers Return and Space.
class TestFirstStartQml : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()), "run through CTest: a first start needs a fresh store");
        Q_INIT_RESOURCE(qml);
        registerQmlTypes();
    }

    void firstStart()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        QCOMPARE(settings->lastAppVersion(), 1);
        settings->set_globalStyle(AppConstants::ST_Dark);
        UrlCatcher urls({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
        WarningRecorder warnings;
        QQmlApplicationEngine engine;
        engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QColor dark = window->color();

        QPointer<QObject> page;
        TRY_VERIFY((page = window->findChild<QObject *>(QStringLiteral("mainPage"))) != nullptr);
        auto openForms = [&page]() { return page->findChildren<QObject *>(QStringLiteral("fieldEditDialog")); };
        TRY_COMPARE(openForms().size(), 1);
        QPointer<QObject> wizard = openForms().first();
        QCOMPARE(wizard->property("title").toString(), QStringLiteral("Settings"));
        TRY_VERIFY(wizard->property("opened").toBool());
        QVERIFY(!page->findChild<QObject *>(QStringLiteral("questionDialog")));
        QCOMPARE(settings->lastAppVersion(), 237);

        // The wizard stands alone: the theme switch works at once.
        auto *content = wizard->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        QQuickItem *lightTheme = nullptr;
        TRY_VERIFY((lightTheme = findItem(content, "text", QStringLiteral("Light theme"))) != nullptr);
        QCOMPARE(lightTheme->objectName(), QStringLiteral("checkBox"));
        QTest::qWait(300);
        const QPointF centre = lightTheme->mapToScene(QPointF(lightTheme->width() / 2, lightTheme->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        TRY_COMPARE(settings->globalStyle(), AppConstants::ST_Light);
        TRY_VERIFY(window->color() != dark);
        QCOMPARE(window->color(), QColor(QStringLiteral("#f2f2f2")));
        QCOMPARE(settings->globalButtonColor(), QColor(Qt::black));

        // The wizard keeps the keyboard: Tab goes round its own controls, never to the bars
        // behind it.
        QVERIFY(takeWindowActivation(window));
        TRY_VERIFY(wizard->property("activeFocus").toBool());
        QSet<QQuickItem *> visited;
        for (int press = 0; press < 25; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            QVERIFY2(
                insideOf(focused, content->parentItem()),
                qPrintable(QStringLiteral("Tab %1 reached %2").arg(press).arg(focused->metaObject()->className())));
            visited.insert(focused);
        }
        QVERIFY(visited.size() >= 3);
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(window, Qt::Key_Backtab);
            QVERIFY(insideOf(window->activeFocusItem(), content->parentItem()));
        }

        // Closing it brings the changelog, and closing that the getting-started question.
        auto *wizardOk = wizard->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(wizardOk);
        QVERIFY(QMetaObject::invokeMethod(wizardOk, "clicked"));
        TRY_VERIFY(wizard.isNull());
        QPointer<QObject> changelog;
        TRY_VERIFY(openForms().size() == 1 && (changelog = openForms().first()) != nullptr);
        QCOMPARE(changelog->property("title").toString(), QStringLiteral("Changelog"));
        TRY_VERIFY(changelog->property("opened").toBool());
        QVERIFY(!page->findChild<QObject *>(QStringLiteral("questionDialog")));
        // Return answers its default button, OK.
        auto *changelogOk = changelog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(changelogOk);
        TRY_VERIFY(changelogOk->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Return);
        TRY_VERIFY(changelog.isNull());

        // Space too: the question's default button, Yes, opens the getting-started page.
        QPointer<QObject> question;
        TRY_VERIFY((question = page->findChild<QObject *>(QStringLiteral("questionDialog"))) != nullptr);
        TRY_VERIFY(question->property("opened").toBool());
        TRY_VERIFY(question->property("activeFocus").toBool());
        QVERIFY(urls.urls.isEmpty());
        QTest::keyClick(window, Qt::Key_Space);
        TRY_COMPARE(urls.urls.size(), 1);
        QVERIFY2(isUserGuidePage(urls.urls.first(), UserGuide::GETTING_STARTED),
                 qPrintable(urls.urls.first().toString()));
        TRY_VERIFY(question.isNull());
        const QStringList qmlWarnings = warnings.warnings().filter(QStringLiteral("qrc:/qml"));
        QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestFirstStartQml test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firststartqml.moc"
