#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml>

#include <memory>

#include "support/testwait.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/sortedkeyvalueitemlist.h"

namespace {

// What the list-selection dialog does: list the sorted rows, click one, or tick and confirm.
const char *const DIALOG = R"(
import QtQml 2.15
import vordanthis.ui.test 1.0
QtObject {
    property ListSelectionObject selection
    property string shown
    function show() {
        var labels = []
        for (var i = 0; i < selection.sortedRows.rowCount(); ++i)
            labels.push(selection.sortedRows.get(i).label)
        shown = selection.title + ":" + labels.join(",")
    }
    function click(row) { selection.finishedSingle(selection.sortedRows.get(row)) }
    function tickAndConfirm(row) {
        selection.sortedRows.get(row).checked = true
        selection.finished(false)
    }
    function cancel() { selection.finished(true) }
}
)";

} // namespace

class TestListSelectionObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const char *uri = "vordanthis.ui.test";
        qmlRegisterUncreatableType<KeyValueItem>(uri, 1, 0, "KeyValueItem", QString());
        qmlRegisterUncreatableType<KeyValueItemList>(uri, 1, 0, "KeyValueItemList", QString());
        qmlRegisterUncreatableType<SortedKeyValueItemList>(uri, 1, 0, "SortedKeyValueItemList", QString());
        qmlRegisterUncreatableType<ListSelectionObject>(uri, 1, 0, "ListSelectionObject", QString());
    }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        component.setData(DIALOG, QUrl());
        m_dialog.reset(component.create());
        QVERIFY2(m_dialog, qPrintable(component.errorString()));
    }

    void cleanup()
    {
        m_dialog.reset();
        m_engine.reset();
    }

    void construction()
    {
        ListSelectionObject selection(QStringLiteral("Units"), ListSelectionObject::SM_MultiSelection, this);
        QCOMPARE(selection.title(), QStringLiteral("Units"));
        QCOMPARE(selection.selectionMode(), ListSelectionObject::SM_MultiSelection);
        QCOMPARE(selection.parent(), this);
        QVERIFY(selection.rows());
        QVERIFY(selection.sortedRows());
        QCOMPARE(selection.rows()->parent(), &selection);
        QCOMPARE(selection.sortedRows()->parent(), &selection);
        QCOMPARE(selection.sortedRows()->sourceModel(), selection.rows());
    }

    void updateSlots()
    {
        ListSelectionObject selection(QStringLiteral("A"), ListSelectionObject::SM_SingleSelection);
        QSignalSpy titles(&selection, &ListSelectionObject::titleChanged);
        QVERIFY(!selection.update_title(QStringLiteral("A")));
        QVERIFY(selection.update_title(QStringLiteral("B")));
        QCOMPARE(titles.count(), 1);
        QVERIFY(!selection.update_selectionMode(ListSelectionObject::SM_SingleSelection));
        QVERIFY(selection.update_selectionMode(ListSelectionObject::SM_MultiSelection));

        QPointer<KeyValueItemList> previous = selection.rows();
        KeyValueItemList other;
        QVERIFY(selection.update_rows(&other));
        QVERIFY(!selection.update_rows(&other));
        QCOMPARE(selection.rows(), &other);
        QVERIFY(previous);
        QCOMPARE(previous->parent(), &selection);
    }

    void singleSelectionFromQml()
    {
        QPointer<ListSelectionObject> selection =
            new ListSelectionObject(QStringLiteral("Language"), ListSelectionObject::SM_SingleSelection, this);
        selection->rows()->append(new KeyValueItem(QStringLiteral("German"), QStringLiteral("de")));
        selection->rows()->append(new KeyValueItem(QStringLiteral("Dutch"), QStringLiteral("nl")));
        selection->rows()->append(new KeyValueItem(QStringLiteral("English"), QStringLiteral("en")));
        QStringList chosen;
        connect(selection.data(), &ListSelectionObject::finishedSingle, this,
                [&](KeyValueItem *item) { chosen << item->value().toString(); });
        QSignalSpy finished(selection.data(), &ListSelectionObject::finished);
        m_dialog->setProperty("selection", QVariant::fromValue(selection.data()));

        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "show"));
        QCOMPARE(m_dialog->property("shown").toString(), QStringLiteral("Language:Dutch,English,German"));
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "click", Q_ARG(QVariant, 0)));
        QCOMPARE(chosen, QStringList{QStringLiteral("nl")});
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "click", Q_ARG(QVariant, 1)));
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "cancel"));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(finished.count(), 0);
        TRY_VERIFY(selection.isNull());
    }

    void multiSelectionFromQml()
    {
        QPointer<ListSelectionObject> selection =
            new ListSelectionObject(QStringLiteral("Layers"), ListSelectionObject::SM_MultiSelection, this);
        auto *roads = new KeyValueItem(QStringLiteral("Roads"), 1);
        auto *paths = new KeyValueItem(QStringLiteral("Paths"), 2);
        roads->set_checked(true);
        selection->rows()->append(roads);
        selection->rows()->append(paths);
        QPointer<KeyValueItem> watchedRow = paths;
        QList<bool> answers;
        QStringList ticked;
        connect(selection.data(), &ListSelectionObject::finished, this, [&](bool canceled) {
            answers << canceled;
            for (int row = 0; row < selection->rows()->count(); ++row) {
                if (selection->rows()->at(row)->checked())
                    ticked << selection->rows()->at(row)->label();
            }
        });
        m_dialog->setProperty("selection", QVariant::fromValue(selection.data()));

        // Row 0 of the sorted view is "Paths".
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "tickAndConfirm", Q_ARG(QVariant, 0)));
        QCOMPARE(answers, QList<bool>{false});
        QCOMPARE(ticked, (QStringList{QStringLiteral("Roads"), QStringLiteral("Paths")}));
        TRY_VERIFY(selection.isNull());
        QVERIFY(watchedRow.isNull());
    }

    void cancelledSelection()
    {
        QPointer<ListSelectionObject> selection =
            new ListSelectionObject(QStringLiteral("Layers"), ListSelectionObject::SM_SingleSelection, this);
        selection->rows()->append(new KeyValueItem(QStringLiteral("Roads"), 1));
        QSignalSpy finished(selection.data(), &ListSelectionObject::finished);
        QSignalSpy single(selection.data(), &ListSelectionObject::finishedSingle);
        m_dialog->setProperty("selection", QVariant::fromValue(selection.data()));
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "cancel"));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(single.count(), 0);
        TRY_VERIFY(selection.isNull());
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_dialog;
};

QTEST_GUILESS_MAIN(TestListSelectionObject)
#include "tst_listselectionobject.moc"
