// The relief form field: the choice of a scheme through its own form dialog.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "elevation/relieffield.h"
#include "ui/genericfieldlist.h"

class TestReliefField : public QObject
{
    Q_OBJECT

private:
    // Opens the selection of `field` and returns its list (null when none was asked for).
    GenericFieldList *openSelection(ReliefField *field)
    {
        QSignalSpy dialogs(field, &ReliefField::showFieldEditDialog);
        field->showReliefSelection();
        if (dialogs.count() != 1)
            return nullptr;
        const QList<QVariant> request = dialogs.first();
        m_title = request.at(0).toString();
        m_cancelable = request.at(2).toBool();
        return request.at(1).value<GenericFieldList *>();
    }

    QString m_title;
    bool m_cancelable = false;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<ReliefObject *>();
    }

    void construction()
    {
        ReliefObject relief(nullptr, ReliefObjectList::defaultEntries());
        ReliefField field(&relief, QStringLiteral("Colors"));
        QCOMPARE(field.fieldType(), GenericField::FT_Relief);
        QCOMPARE(int(field.fieldType()), 15);
        QCOMPARE(field.label(), QStringLiteral("Colors"));
        QCOMPARE(field.relief(), &relief);
        QVERIFY(field.changeable());
        QSignalSpy changes(&field, &ReliefField::changeableChanged);
        QVERIFY(field.update_changeable(false));
        QVERIFY(!field.update_changeable(false));
        QCOMPARE(changes.count(), 1);
    }

    void selectionOffersEveryScheme()
    {
        ReliefObject relief(nullptr, {});
        ReliefField field(&relief, QStringLiteral("Colors"));
        GenericFieldList *selection = openSelection(&field);
        QVERIFY(selection);
        QCOMPARE(m_title, QStringLiteral("Colors"));
        QVERIFY(m_cancelable);
        ReliefObjectList schemes;
        QCOMPARE(selection->count(), schemes.count());
        for (int row = 0; row < selection->count(); ++row) {
            auto *option = qobject_cast<ReliefField *>(selection->at(row));
            QVERIFY(option);
            QVERIFY(!option->changeable());
            QCOMPARE(option->relief()->entries(), schemes.at(row)->entries());
        }
    }

    void clickingTheSecondSchemeTakesIt()
    {
        auto *relief = new ReliefObject(nullptr, ReliefObjectList::defaultEntries());
        QPointer<ReliefObject> reliefGuard(relief);
        ReliefField field(relief, QStringLiteral("Colors"));
        QPointer<GenericFieldList> selection = openSelection(&field);
        QVERIFY(selection);
        auto *second = qobject_cast<ReliefField *>(selection->at(1));
        const QVector<ReliefColorEntry> chosen = second->relief()->entries();
        QVERIFY(chosen != ReliefObjectList::defaultEntries());
        QPointer<ReliefObject> offered(second->relief());

        QStringList events;
        connect(&field, &ReliefField::reliefChanged, this, [&](ReliefObject *changed) {
            QCOMPARE(changed, relief);
            QCOMPARE(changed->entries(), chosen);
            events << QStringLiteral("reliefChanged");
        });
        connect(selection, &GenericFieldList::closeDialog, this, [&]() { events << QStringLiteral("closeDialog"); });
        connect(selection, &GenericFieldList::editingFinished, this,
                [&]() { events << QStringLiteral("editingFinished"); });
        QSignalSpy entries(relief, &ReliefObject::entriesChanged);

        emit second->clicked();
        emit second->clicked();
        emit selection->save();
        QCOMPARE(events, QStringList({"reliefChanged", "closeDialog"}));
        QCOMPARE(relief->entries(), chosen);
        QCOMPARE(entries.count(), 1);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(selection.isNull());
        QVERIFY(offered.isNull());
        QVERIFY(!reliefGuard.isNull());
        QCOMPARE(relief->entries(), chosen);
        delete relief;
    }

    void cancelAndOkCloseWithoutAChoice_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("ok") << false;
    }

    void cancelAndOkCloseWithoutAChoice()
    {
        QFETCH(bool, cancel);
        ReliefObject relief(nullptr, ReliefObjectList::defaultEntries());
        ReliefField field(&relief, QStringLiteral("Colors"));
        QSignalSpy changes(&field, &ReliefField::reliefChanged);
        QPointer<GenericFieldList> selection = openSelection(&field);
        QVERIFY(selection);
        QSignalSpy finished(selection.data(), &GenericFieldList::editingFinished);
        if (cancel)
            emit selection->cancel();
        else
            emit selection->save();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(selection.isNull());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(relief.entries(), ReliefObjectList::defaultEntries());
    }

    void fixedFieldOffersNothing()
    {
        ReliefObject relief(nullptr, ReliefObjectList::defaultEntries());
        ReliefField field(&relief, QString());
        field.update_changeable(false);
        QVERIFY(!openSelection(&field));
        ReliefField withoutRelief(nullptr, QString());
        QVERIFY(!openSelection(&withoutRelief));
    }
};

QTEST_GUILESS_MAIN(TestReliefField)
#include "tst_relieffield.moc"
