// The trip computer's panel on the map page, on the virtual display: five rows at the top
// before any recording, its button opening the options page, and the position chosen there
// moving the panel to the bottom of the map and the size scaling it.

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/tripcomputer.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"

namespace {

// The items of that name under the item, top to bottom.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name && item->isVisible())
            found.append(item);
        pending.append(item->childItems());
    }
    std::sort(found.begin(), found.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
    return found;
}

QStringList texts(const QList<QQuickItem *> &items)
{
    QStringList found;
    for (QQuickItem *item : items)
        found << item->property("text").toString();
    return found;
}

} // namespace

class TestTripComputerQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
        GlobalSettings::instance()->set_tripComputerSettings(QVariantMap());
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_panel = m_page->findChild<QQuickItem *>(QStringLiteral("tripComputerPanel"));
        QVERIFY(m_panel);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // Without a recording the panel shows the five default rows with "--" at the top of the
    // map, wired to the application's track manager.
    void fiveRowsAtTheTop()
    {
        TRY_VERIFY(m_panel->isVisible() && m_panel->height() > 0);
        auto *computer = m_panel->property("tripComputer").value<TripComputer *>();
        QVERIFY(computer);
        QCOMPARE(computer->trackManager(), m_session.manager()->trackManager());
        TRY_COMPARE(itemsNamed(m_panel, QStringLiteral("tripComputerLabel")).size(), 5);
        QCOMPARE(texts(itemsNamed(m_panel, QStringLiteral("tripComputerLabel"))),
                 QStringList({"Duration (HH:MM:SS)", "Distance (km)", "Speed (km/h)", "Altitude (m)", "Course (°)"}));
        QCOMPARE(texts(itemsNamed(m_panel, QStringLiteral("tripComputerValue"))),
                 QStringList({"--", "--", "--", "--", "--"}));
        QCOMPARE(m_panel->y(), 8.0);
    }

    // The panel's button opens the options page; Bottom moves the panel down at once, a
    // larger size scales it, and Close brings the map page back with the rows as they were.
    void optionsMoveThePanel()
    {
        auto *button = itemsNamed(m_panel, QStringLiteral("tripComputerOptions")).value(0);
        QVERIFY(button);
        QQuickWindow *window = m_panel->window();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("fieldEditPage"));
        QCOMPARE(page->property("title").toString(), QStringLiteral("Options"));
        auto *fields = page->property("fields").value<GenericFieldList *>();
        QVERIFY(fields);
        QCOMPARE(fields->count(), 7);

        qobject_cast<ComboBoxField *>(fields->at(1))->set_currentIndex(2);
        qobject_cast<DoubleInputField *>(fields->at(0))->set_value(1.5);
        auto *bottomMenus = page->property("bottomMenus").value<MenuInfoItemList *>();
        QVERIFY(bottomMenus);
        bottomMenus->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(mainpagetest::currentPage(m_session.engine()), m_page.data());

        QQuickItem *mapArea = m_panel->parentItem();
        TRY_COMPARE(m_panel->y() + m_panel->height(), mapArea->height() - 8);
        QCOMPARE(m_panel->scale(), 1.5);
        QCOMPARE(texts(itemsNamed(m_panel, QStringLiteral("tripComputerLabel"))).size(), 5);
        const QVariantMap stored = GlobalSettings::instance()->tripComputerSettings();
        QCOMPARE(stored.value("al").toInt(), 1);
        QCOMPARE(stored.value("sc").toDouble(), 1.5);
    }

private:
    mainpagetest::MainPageSession m_session;
    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_panel;
};

QTEST_MAIN(TestTripComputerQml)
#include "tst_tripcomputerqml.moc"
