#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ui/checkboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/sortedgenericfieldlist.h"
#include "ui/textinputfield.h"

namespace {

QString viewLabels(const SortedGenericFieldList &view)
{
    QStringList labels;
    for (int row = 0; row < view.rowCount(); ++row)
        labels << view.get(row)->label();
    return labels.join(QLatin1Char(','));
}

// A field that also matches searches for its text.
class SearchableField : public TextInputField
{
    Q_OBJECT
public:
    using TextInputField::TextInputField;
    bool matchesSearchPattern(const QString &searchPattern) const override
    {
        return text().contains(searchPattern, Qt::CaseInsensitive);
    }
};

// An edited object and a manager that builds its form the way every manager does.
class Place : public QObject
{
    Q_OBJECT
public:
    qint64 rowId = -1;
    QString name;
};

class PlaceManager : public QObject
{
    Q_OBJECT
public:
    QList<Place *> places;
    int stores = 0;

    GenericFieldList *editPlace(Place *place)
    {
        auto *form = new GenericFieldList(this);
        auto *nameField = new TextInputField(QStringLiteral("Name"), place->name);
        connect(nameField, &TextInputField::textChanged, place, [place](const QString &text) { place->name = text; });
        form->append(nameField);
        connect(form, &GenericFieldList::save, this, [this, form, place]() {
            emit form->editingFinished();
            form->deleteLater();
            if (place->rowId < 0) {
                place->setParent(this);
                places.append(place);
            }
            place->rowId = 100 + stores;
            ++stores;
        });
        connect(form, &GenericFieldList::cancel, this, [form, place]() {
            emit form->editingFinished();
            form->deleteLater();
            if (place->rowId < 0)
                place->deleteLater();
        });
        return form;
    }
};

} // namespace

class TestGenericFieldList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void listOwnsAppendedFields()
    {
        GenericFieldList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        auto *first = new CheckboxField(QStringLiteral("a"), false);
        QObject owner;
        auto *second = new CheckboxField(QStringLiteral("b"), false, &owner);
        list.append(first);
        list.append(second);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        QCOMPARE(first->parent(), &list);
        QCOMPARE(second->parent(), &owner);
        QCOMPARE(list.at(1), second);

        // A change of a base property reaches the list as a change of its row; the kinds' own
        // properties are read from the field object (role "qtObject").
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        first->set_checked(true);
        QCOMPARE(changed.count(), 0);
        first->update_label(QStringLiteral("c"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        list.remove(second);
    }

    void listProperties()
    {
        GenericFieldList list;
        QSignalSpy termSpy(&list, &GenericFieldList::managerLastSearchTermChanged);
        QSignalSpy visibleSpy(&list, &GenericFieldList::managerSearchFieldVisibleChanged);
        QVERIFY(list.managerLastSearchTerm().isEmpty());
        QVERIFY(!list.managerSearchFieldVisible());
        QVERIFY(list.set_managerLastSearchTerm(QStringLiteral("x")));
        QVERIFY(!list.set_managerLastSearchTerm(QStringLiteral("x")));
        QVERIFY(!list.set_managerSearchFieldVisible(false));
        QVERIFY(list.set_managerSearchFieldVisible(true));
        QCOMPARE(termSpy.count(), 1);
        QCOMPARE(visibleSpy.count(), 1);
    }

    void sortAndFilter_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("labels");

        QTest::newRow("creation order") << 0 << true << ""
                                        << "track colour,name,altitude,Speed";
        QTest::newRow("reverse creation order") << 0 << false << ""
                                                << "Speed,altitude,name,track colour";
        QTest::newRow("by label") << 1 << true << ""
                                  << "Speed,altitude,name,track colour";
        QTest::newRow("label in capitals") << 0 << true << "COLOUR"
                                           << "track colour";
        QTest::newRow("section in capitals") << 0 << true << "DISPLAY"
                                             << "track colour,Speed";
        QTest::newRow("field's own search") << 0 << true << "summit"
                                            << "name";
        QTest::newRow("nothing") << 0 << true << "zzz"
                                 << "";
    }

    void sortAndFilter()
    {
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QString, pattern);
        QFETCH(QString, labels);

        GenericFieldList list;
        auto *colour = new CheckboxField(QStringLiteral("track colour"), false);
        auto *name = new SearchableField(QStringLiteral("name"), QStringLiteral("Summit cross"));
        auto *altitude = new CheckboxField(QStringLiteral("altitude"), false);
        auto *speed = new CheckboxField(QStringLiteral("Speed"), false);
        colour->update_section(QStringLiteral("Display"));
        speed->update_section(QStringLiteral("Display"));
        // Appended out of creation order, so the view's order is its own.
        list.append(QList<GenericField *>{speed, name, colour, altitude});

        SortedGenericFieldList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QCOMPARE(view.sortType(), SortedGenericFieldList::ST_Order);
        QVERIFY(view.sortAscending());
        view.set_sortType(SortedGenericFieldList::SortType(sortType));
        view.set_sortAscending(ascending);
        view.set_searchPattern(pattern);
        QCOMPARE(viewLabels(view), labels);
        QCOMPARE(view.get(-1), nullptr);
        QCOMPARE(view.get(view.rowCount()), nullptr);

        view.set_searchPattern(QString());
        QCOMPARE(view.rowCount(), 4);
    }

    void reverseWithoutInvalidate()
    {
        GenericFieldList list;
        list.append(new CheckboxField(QStringLiteral("a"), false));
        list.append(new CheckboxField(QStringLiteral("b"), false));
        SortedGenericFieldList view;
        view.setSourceModel(&list);
        QSignalSpy layoutSpy(&view, &QAbstractItemModel::layoutChanged);
        QSignalSpy resetSpy(&view, &QAbstractItemModel::modelReset);
        QVERIFY(view.set_sortAscending(false));
        QCOMPARE(viewLabels(view), QStringLiteral("b,a"));
        QCOMPARE(layoutSpy.count(), 1);
        QCOMPARE(resetSpy.count(), 0);
    }

    void equalLabelsCompareFalseBothWays()
    {
        GenericFieldList list;
        list.append(new CheckboxField(QStringLiteral("same"), false));
        list.append(new CheckboxField(QStringLiteral("same"), false));
        list.append(new CheckboxField(QStringLiteral("other"), false));
        SortedGenericFieldList view;
        view.setSourceModel(&list);
        view.set_sortType(SortedGenericFieldList::ST_Name);
        QCOMPARE(viewLabels(view), QStringLiteral("other,same,same"));
    }

    void cancelNewObjectDropsIt()
    {
        PlaceManager manager;
        QPointer<Place> place = new Place;
        GenericFieldList *form = manager.editPlace(place);
        QPointer<GenericFieldList> formGuard = form;
        QSignalSpy finished(form, &GenericFieldList::editingFinished);
        qobject_cast<TextInputField *>(form->at(0))->set_text(QStringLiteral("Hut"));
        QCOMPARE(place->name, QStringLiteral("Hut"));
        emit form->cancel();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(place.isNull());
        QVERIFY(formGuard.isNull());
        QVERIFY(manager.places.isEmpty());
        QCOMPARE(manager.stores, 0);
    }

    void saveNewObjectAddsAndStoresOnce()
    {
        PlaceManager manager;
        QPointer<Place> place = new Place;
        GenericFieldList *form = manager.editPlace(place);
        QPointer<GenericFieldList> formGuard = form;
        QSignalSpy finished(form, &GenericFieldList::editingFinished);
        qobject_cast<TextInputField *>(form->at(0))->set_text(QStringLiteral("Hut"));
        emit form->save();
        QCOMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(formGuard.isNull());
        QVERIFY(!place.isNull());
        QCOMPARE(manager.places, QList<Place *>{place.data()});
        QCOMPARE(manager.stores, 1);
        QCOMPARE(place->name, QStringLiteral("Hut"));
    }
};

QTEST_GUILESS_MAIN(TestGenericFieldList)
#include "tst_genericfieldlist.moc"
