#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QTest>

#include <memory>

#include "testitems.h"

namespace {

// Two list views, one over a list and one over its sorted view; the delegates
// bind to a property role, to the item role and to the row's model object.
const char *const Scene = R"(
import QtQuick 2.15

Item {
    width: 400; height: 400

    property int countSeen: list.count

    ListView {
        id: plainView
        width: 200; height: 400
        model: list
        delegate: Text {
            width: 200; height: 20
            text: name + "=" + model.value
            function write(newValue) { model.value = newValue }
        }
    }

    ListView {
        id: sortedView
        x: 200; width: 200; height: 400
        model: sortedList
        delegate: Text { width: 200; height: 20; text: qtObject.name + "=" + value }
    }

    function rows(view) {
        view.forceLayout()
        var shown = []
        for (var i = 0; i < view.count; ++i) {
            var row = view.itemAtIndex(i)
            shown.push(row ? row.text : "?")
        }
        return shown.join(",")
    }
    function plainRows() { return rows(plainView) }
    function sortedRows() { return rows(sortedView) }

    function probe() {
        var names = list.toVarArray().map(function(item) { return item.name })
        return [list.count, countSeen, sortedList.get(0).name, list.get("b").value,
                names.join(""), list.get(list.count) === null, list.get("nobody") === null,
                list.roleForName("qtObject"), list.isEmpty(), list.contains(spare)].join("|")
    }
    function probeAfterEdit() {
        var names = list.toVarArray().map(function(item) { return item.name })
        return [list.count, countSeen, sortedList.get(0).name, list.get("b") === null,
                list.get("s") === spare, names.join("")].join("|")
    }
    function writeFirstRow(newValue) { plainView.forceLayout(); plainView.itemAtIndex(0).write(newValue) }
    function changeB(newValue) { list.get("b").value = newValue }
    function edit() {
        list.insert(1, spare)
        list.move(0, 3)
        list.remove(list.get("c"))
        list.remove(0)
        list.append(sortedList)
    }
}
)";

} // namespace

class TestListModelQml : public QObject
{
    Q_OBJECT

private:
    static QString call(QObject *root, const char *function, const QVariant &argument = QVariant())
    {
        QVariant result;
        const bool invoked =
            argument.isValid()
                ? QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument))
                : QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result));
        return invoked ? result.toString() : QStringLiteral("<not invoked>");
    }

private slots:
    void listAndSortedViewInQml()
    {
        QQmlEngine engine;
        QList<QQmlError> warnings;
        engine.setOutputWarningsToStandardError(false);
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings << w; });

        PlainItemList list(nullptr, QByteArray(), QByteArray("name"));
        list.append(QList<PlainItem *>{new PlainItem(QStringLiteral("c"), 3), new PlainItem(QStringLiteral("a"), 1),
                                       new PlainItem(QStringLiteral("b"), 2)});
        SortedPlainItemList sortedList;
        sortedList.setSourceModel(&list);
        // An item with a parent of its own, which the list only watches.
        QObject owner;
        auto *spare = new PlainItem(QStringLiteral("s"), 4, &owner);

        engine.rootContext()->setContextProperty(QStringLiteral("list"), &list);
        engine.rootContext()->setContextProperty(QStringLiteral("sortedList"), &sortedList);
        engine.rootContext()->setContextProperty(QStringLiteral("spare"), spare);
        QQmlComponent component(&engine);
        component.setData(Scene, QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(call(root.get(), "probe"), QStringLiteral("3|3|a|2|cab|true|true|256|false|false"));
        QCOMPARE(call(root.get(), "plainRows"), QStringLiteral("c=3,a=1,b=2"));
        QCOMPARE(call(root.get(), "sortedRows"), QStringLiteral("a=1,b=2,c=3"));

        // An item change updates the row in place and re-sorts the sorted view.
        call(root.get(), "changeB", 0);
        QCOMPARE(call(root.get(), "plainRows"), QStringLiteral("c=3,a=1,b=0"));
        QCOMPARE(call(root.get(), "sortedRows"), QStringLiteral("b=0,a=1,c=3"));

        // A delegate writes its row's role through setData.
        call(root.get(), "writeFirstRow", 9);
        QCOMPARE(list.at(0)->value(), 9);
        QCOMPARE(call(root.get(), "plainRows"), QStringLiteral("c=9,a=1,b=0"));
        QCOMPARE(call(root.get(), "sortedRows"), QStringLiteral("b=0,a=1,c=9"));

        // Edits from QML: insert s at 1 (c s a b), move 0/3 (b c s a), remove c (b s a),
        // remove row 0 (s a); appending an object of another class does nothing.
        call(root.get(), "edit");
        QCOMPARE(call(root.get(), "plainRows"), QStringLiteral("s=4,a=1"));
        QCOMPARE(call(root.get(), "sortedRows"), QStringLiteral("a=1,s=4"));
        QCOMPARE(call(root.get(), "probeAfterEdit"), QStringLiteral("2|2|a|true|true|sa"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.isEmpty() ? QString() : warnings.first().toString()));

        list.remove(spare);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(owner.children(), QObjectList{spare});
        QCOMPARE(call(root.get(), "plainRows"), QStringLiteral("a=1"));
    }
};

QTEST_MAIN(TestListModelQml)
#include "tst_listmodelqml.moc"
