#include <QColor>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/datetimefield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfield.h"
#include "ui/headerfootertextfield.h"
#include "ui/iconfield.h"
#include "ui/iconpickerobject.h"
#include "ui/infotextfield.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/linewidthfield.h"
#include "ui/sliderfield.h"
#include "ui/textinputfield.h"
#include "ui/transparencyfield.h"

using FieldFactory = std::function<GenericField *()>;
Q_DECLARE_METATYPE(FieldFactory)

namespace {

const QString L = QStringLiteral("Label");

QMetaMethod methodNamed(const QObject *object, const QByteArray &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name)
            return meta->method(i);
    }
    return QMetaMethod();
}

// Calls a one-argument setter slot with a value converted to the slot's parameter type.
bool callSetter(QObject *object, const QByteArray &slot, QVariant value, bool *result)
{
    const QMetaMethod method = methodNamed(object, slot);
    if (!method.isValid() || method.parameterCount() != 1)
        return false;
    if (value.userType() != method.parameterType(0) && !value.convert(method.parameterType(0)))
        return false;
    return method.invoke(object, Qt::DirectConnection, Q_RETURN_ARG(bool, *result),
                         QGenericArgument(method.parameterTypes().at(0).constData(), value.constData()));
}

} // namespace

class TestGenericField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<GenericField::FieldType>();
        qRegisterMetaType<IconPickerObject *>();
        qRegisterMetaType<ColorObject *>();
    }

    void kindsAndDefaults_data()
    {
        QTest::addColumn<FieldFactory>("factory");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariantMap>("defaults");

        const QDateTime when(QDate(2021, 6, 1), QTime(12, 30), Qt::UTC);
        const QGeoCoordinate where(47.5, 11.25);

        QTest::newRow("generic") << FieldFactory([] { return new GenericField(L, GenericField::FT_Generic); }) << 0
                                 << QVariantMap();
        QTest::newRow("info text") << FieldFactory([] { return new InfoTextField(L); }) << 1 << QVariantMap();
        QTest::newRow("checkbox") << FieldFactory([] { return new CheckboxField(L, true); }) << 2
                                  << QVariantMap{{"checked", true}};
        QTest::newRow("text input") << FieldFactory([] {
            return new TextInputField(L, QStringLiteral("abc"));
        }) << 3 << QVariantMap{{"text", "abc"}, {"placeholder", ""}, {"appendix", ""}, {"passwordEcho", false}};
        QTest::newRow("text area") << FieldFactory([] {
            auto *field = new TextInputField(L, QStringLiteral("abc"));
            field->setTextArea(true);
            return field;
        }) << 4 << QVariantMap{{"text", "abc"}};
        QTest::newRow("coordinate") << FieldFactory([where] { return new CoordinateInputField(L, where); }) << 5
                                    << QVariantMap{{"coordinate", QVariant::fromValue(where)}};
        QTest::newRow("int") << FieldFactory([] { return new IntInputField(L, 7); }) << 6
                             << QVariantMap{{"value", 7},    {"minimum", 0},   {"maximum", 100},
                                            {"stepSize", 1}, {"appendix", ""}, {"editable", true}};
        QTest::newRow("double") << FieldFactory([] {
            return new DoubleInputField(L, 2.5);
        }) << 7 << QVariantMap{{"value", 2.5},   {"minimum", 0.0}, {"maximum", 100.0}, {"stepSize", 1.0},
                               {"appendix", ""}, {"decimals", 3},  {"devisor", 1000},  {"editable", true}};
        QTest::newRow("combo box") << FieldFactory([] { return new ComboBoxField(L); }) << 8
                                   << QVariantMap{{"currentIndex", -1}, {"textRole", "label"}};
        QTest::newRow("combo box button")
            << FieldFactory([] { return new ComboboxButtonField(L, QStringLiteral("New")); }) << 9
            << QVariantMap{{"currentIndex", -1},
                           {"textRole", "label"},
                           {"buttonText", "New"},
                           {"ptrModel", QVariant::fromValue<QObject *>(nullptr)}};
        QTest::newRow("button") << FieldFactory([] {
            return new ButtonField(L);
        }) << 10 << QVariantMap{{"iconData", QVariantMap()}, {"buttonWidth", -1}, {"highlighted", false}};
        QTest::newRow("icon") << FieldFactory([] {
            return new IconField(L, QStringLiteral("qrc:/images/marker_red.png"));
        }) << 11
                              << QVariantMap{{"icon", "qrc:/images/marker_red.png"},
                                             {"width", 40},
                                             {"height", 40},
                                             {"changeable", false}};
        QTest::newRow("colour") << FieldFactory([] { return new ColorField(L, QColor(Qt::red)); }) << 12
                                << QVariantMap{{"color", QColor(Qt::red)}};
        QTest::newRow("date time") << FieldFactory([when] { return new DateTimeField(L, when); }) << 13
                                   << QVariantMap{{"dateTime", when}};
        QTest::newRow("header footer") << FieldFactory([] {
            return new HeaderFooterTextField(L, QStringLiteral("foot"));
        }) << 14 << QVariantMap{{"footer", "foot"}};
        QTest::newRow("transparency") << FieldFactory([] {
            return new TransparencyField(L, 0.4);
        }) << 16 << QVariantMap{{"value", 0.4}, {"minimum", 0.0}, {"maximum", 1.0}, {"stepSize", 0.0}};
        QTest::newRow("line width") << FieldFactory([] {
            return new LineWidthField(L, 3);
        }) << 17 << QVariantMap{{"value", 3}, {"minimum", 0}, {"maximum", 100}, {"stepSize", 1}, {"color", QColor()}};
        QTest::newRow("slider") << FieldFactory([] { return new SliderField(L, 0.25); }) << 18
                                << QVariantMap{{"value", 0.25}, {"minimum", 0.0}, {"maximum", 1.0}, {"stepSize", 0.0}};
    }

    void kindsAndDefaults()
    {
        QFETCH(FieldFactory, factory);
        QFETCH(int, fieldType);
        QFETCH(QVariantMap, defaults);

        std::unique_ptr<GenericField> field(factory());
        QCOMPARE(int(field->fieldType()), fieldType);
        QCOMPARE(field->label(), L);
        QVERIFY(field->enabled());
        QVERIFY(field->visible());
        QVERIFY(!field->readonly());
        QVERIFY(field->section().isEmpty());
        QVERIFY(!field->matchesSearchPattern(L));
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            const int index = field->metaObject()->indexOfProperty(it.key().toLatin1().constData());
            QVERIFY2(index >= 0, qPrintable(it.key()));
            QCOMPARE(field->property(it.key().toLatin1().constData()), it.value());
        }
    }

    void baseRolesComeFirst()
    {
        // The list model's roles follow the property order: objectName, then the base's properties.
        const QMetaObject &meta = IntInputField::staticMetaObject;
        const QStringList expected{"objectName",     "fieldType", "label",    "enabled", "visible",
                                   "insertionOrder", "readonly",  "section",  "value",   "minimum",
                                   "maximum",        "stepSize",  "appendix", "editable"};
        QStringList names;
        for (int i = 0; i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name());
        QCOMPARE(names, expected);
    }

    void insertionOrderIsConsecutive()
    {
        std::unique_ptr<GenericField> first(new CheckboxField(L, false));
        std::unique_ptr<GenericField> second(new TransparencyField(L, 0.5));
        std::unique_ptr<GenericField> third(new ComboboxButtonField(L, QString()));
        std::unique_ptr<GenericField> fourth(new IconField(L, QString()));
        QCOMPARE(second->insertionOrder(), first->insertionOrder() + 1);
        QCOMPARE(third->insertionOrder(), second->insertionOrder() + 1);
        QCOMPARE(fourth->insertionOrder(), third->insertionOrder() + 1);
    }

    void setterRule_data()
    {
        QTest::addColumn<FieldFactory>("factory");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("newValue");

        const FieldFactory text([] { return new TextInputField(L, QStringLiteral("a")); });
        const FieldFactory number([] { return new IntInputField(L, 1); });
        const FieldFactory decimal([] { return new DoubleInputField(L, 1.0); });
        QTest::newRow("label") << text << QByteArray("update_label") << QByteArray("label") << QVariant("other");
        QTest::newRow("enabled") << text << QByteArray("update_enabled") << QByteArray("enabled") << QVariant(false);
        QTest::newRow("visible") << text << QByteArray("update_visible") << QByteArray("visible") << QVariant(false);
        QTest::newRow("readonly") << text << QByteArray("update_readonly") << QByteArray("readonly") << QVariant(true);
        QTest::newRow("section") << text << QByteArray("update_section") << QByteArray("section") << QVariant("S");
        QTest::newRow("text") << text << QByteArray("set_text") << QByteArray("text") << QVariant("b");
        QTest::newRow("placeholder") << text << QByteArray("set_placeholder") << QByteArray("placeholder")
                                     << QVariant("p");
        QTest::newRow("password echo") << text << QByteArray("update_passwordEcho") << QByteArray("passwordEcho")
                                       << QVariant(true);
        QTest::newRow("checked") << FieldFactory([] { return new CheckboxField(L, false); })
                                 << QByteArray("set_checked") << QByteArray("checked") << QVariant(true);
        QTest::newRow("int value") << number << QByteArray("set_value") << QByteArray("value") << QVariant(5);
        QTest::newRow("int maximum") << number << QByteArray("update_maximum") << QByteArray("maximum") << QVariant(9);
        QTest::newRow("int editable") << number << QByteArray("update_editable") << QByteArray("editable")
                                      << QVariant(false);
        QTest::newRow("double value") << decimal << QByteArray("set_value") << QByteArray("value") << QVariant(1.5);
        QTest::newRow("double devisor") << decimal << QByteArray("update_devisor") << QByteArray("devisor")
                                        << QVariant(10);
        QTest::newRow("double decimals") << decimal << QByteArray("update_decimals") << QByteArray("decimals")
                                         << QVariant(1);
        QTest::newRow("coordinate") << FieldFactory([] { return new CoordinateInputField(L, QGeoCoordinate(1, 2)); })
                                    << QByteArray("set_coordinate") << QByteArray("coordinate")
                                    << QVariant::fromValue(QGeoCoordinate(3, 4));
        QTest::newRow("combo index") << FieldFactory([] { return new ComboBoxField(L); })
                                     << QByteArray("set_currentIndex") << QByteArray("currentIndex") << QVariant(2);
        QTest::newRow("combo text role") << FieldFactory([] { return new ComboBoxField(L); })
                                         << QByteArray("update_textRole") << QByteArray("textRole") << QVariant("name");
        QTest::newRow("button width") << FieldFactory([] { return new ButtonField(L); })
                                      << QByteArray("update_buttonWidth") << QByteArray("buttonWidth") << QVariant(120);
        QTest::newRow("icon data") << FieldFactory([] { return new ButtonField(L); }) << QByteArray("update_iconData")
                                   << QByteArray("iconData") << QVariant(QVariantMap{{"a", 1}});
        QTest::newRow("icon") << FieldFactory([] { return new IconField(L, QStringLiteral("a.png")); })
                              << QByteArray("update_icon") << QByteArray("icon") << QVariant("b.png");
        QTest::newRow("icon changeable") << FieldFactory([] { return new IconField(L, QString()); })
                                         << QByteArray("update_changeable") << QByteArray("changeable")
                                         << QVariant(true);
        QTest::newRow("colour") << FieldFactory([] { return new ColorField(L, QColor(Qt::red)); })
                                << QByteArray("set_color") << QByteArray("color") << QVariant(QColor(Qt::blue));
        QTest::newRow("date time") << FieldFactory([] {
            return new DateTimeField(L, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        }) << QByteArray("set_dateTime")
                                   << QByteArray("dateTime") << QVariant(QDateTime::fromSecsSinceEpoch(60, Qt::UTC));
        QTest::newRow("footer") << FieldFactory([] { return new HeaderFooterTextField(L, QString()); })
                                << QByteArray("update_footer") << QByteArray("footer") << QVariant("f");
        QTest::newRow("slider step") << FieldFactory([] { return new SliderField(L, 0.5); })
                                     << QByteArray("update_stepSize") << QByteArray("stepSize") << QVariant(0.1);
        QTest::newRow("line colour") << FieldFactory([] { return new LineWidthField(L, 2); }) << QByteArray("set_color")
                                     << QByteArray("color") << QVariant(QColor(Qt::green));
    }

    void setterRule()
    {
        QFETCH(FieldFactory, factory);
        QFETCH(QByteArray, slot);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, newValue);

        std::unique_ptr<GenericField> field(factory());
        const QMetaProperty metaProperty =
            field->metaObject()->property(field->metaObject()->indexOfProperty(property.constData()));
        QVERIFY(metaProperty.hasNotifySignal());
        QSignalSpy spy(field.get(), QByteArray("2" + metaProperty.notifySignal().methodSignature()).constData());
        QVERIFY(spy.isValid());

        bool result = true;
        QVERIFY(callSetter(field.get(), slot, field->property(property.constData()), &result));
        QVERIFY2(!result, "an equal value reports no change");
        QCOMPARE(spy.count(), 0);

        QVERIFY(callSetter(field.get(), slot, newValue, &result));
        QVERIFY(result);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0), field->property(property.constData()));
        QCOMPARE(field->property(property.constData()), newValue);

        QVERIFY(callSetter(field.get(), slot, newValue, &result));
        QVERIFY(!result);
        QCOMPARE(spy.count(), 1);
    }

    void comboBoxRowsAndCurrentItem()
    {
        ComboBoxField field(L);
        QVERIFY(field.rows());
        QCOMPARE(field.rows()->parent(), &field);
        QCOMPARE(field.currentItem(), nullptr);
        field.rows()->append(new KeyValueItem(QStringLiteral("a"), 1));
        field.rows()->append(new KeyValueItem(QStringLiteral("b"), 2));
        field.set_currentIndex(1);
        QVERIFY(field.currentItem());
        QCOMPARE(field.currentItem()->label(), QStringLiteral("b"));
        field.set_currentIndex(2);
        QCOMPARE(field.currentItem(), nullptr);
        field.set_currentIndex(-1);
        QCOMPARE(field.currentItem(), nullptr);
    }

    void nanAlwaysCountsAsChange()
    {
        const double nan = std::nan("");
        DoubleInputField decimal(L, nan);
        SliderField slider(L, nan);
        QSignalSpy decimalSpy(&decimal, &DoubleInputField::valueChanged);
        QSignalSpy sliderSpy(&slider, &SliderField::valueChanged);
        QVERIFY(decimal.set_value(nan));
        QVERIFY(slider.set_value(nan));
        QVERIFY(decimal.set_value(1.0));
        QVERIFY(!decimal.set_value(1.0));
        QCOMPARE(decimalSpy.count(), 2);
        QCOMPARE(sliderSpy.count(), 1);
        QVERIFY(std::isnan(sliderSpy.at(0).at(0).toDouble()));
    }

    void setTextAreaSignalsOnlyChanges()
    {
        TextInputField field(L, QString());
        QSignalSpy spy(&field, &GenericField::fieldTypeChanged);
        field.setTextArea(false);
        field.setTextArea(true);
        field.setTextArea(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(field.fieldType(), GenericField::FT_TextArea);
        field.setTextArea(false);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(field.fieldType(), GenericField::FT_TextInput);
    }

    void iconPicker_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("iconChanges");

        QTest::newRow("new icon") << "qrc:/data/garmin/3.png"
                                  << "qrc:/data/garmin/3.png" << 1;
        QTest::newRow("nothing chosen") << ""
                                        << "qrc:/images/marker_red.png" << 0;
        QTest::newRow("same icon") << "qrc:/images/marker_red.png"
                                   << "qrc:/images/marker_red.png" << 0;
    }

    void iconPicker()
    {
        QFETCH(QString, answer);
        QFETCH(QString, icon);
        QFETCH(int, iconChanges);

        IconField field(L, QStringLiteral("qrc:/images/marker_red.png"));
        QSignalSpy requestSpy(&field, &IconField::showIconPicker);
        QSignalSpy iconSpy(&field, &IconField::iconChanged);
        field.requestIconPicker();
        QCOMPARE(requestSpy.count(), 1);
        QPointer<IconPickerObject> picker = requestSpy.at(0).at(0).value<IconPickerObject *>();
        QVERIFY(picker);
        QCOMPARE(picker->parent(), &field);
        QCOMPARE(picker->selectedIcon(), QStringLiteral("qrc:/images/marker_red.png"));

        emit picker->finished(answer);
        QCOMPARE(field.icon(), icon);
        QCOMPARE(iconSpy.count(), iconChanges);
        QVERIFY(picker);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(picker.isNull());
    }

    void colourPicker()
    {
        ColorField field(QStringLiteral("Track colour"), QColor(Qt::red));
        QSignalSpy requestSpy(&field, &ColorField::showColorPicker);
        QSignalSpy colourSpy(&field, &ColorField::colorChanged);
        field.requestColorPicker();
        QCOMPARE(requestSpy.count(), 1);
        QPointer<ColorObject> picker = requestSpy.at(0).at(0).value<ColorObject *>();
        QVERIFY(picker);
        QCOMPARE(picker->parent(), &field);
        QCOMPARE(picker->title(), QStringLiteral("Track colour"));
        QCOMPARE(picker->color(), QColor(Qt::red));

        QSignalSpy pickerSpy(picker.data(), &ColorObject::colorChanged);
        QVERIFY(!picker->set_color(QColor(Qt::red)));
        picker->set_color(QColor(Qt::blue));
        picker->set_color(QColor(Qt::green));
        picker->set_color(QColor(Qt::black));
        QCOMPARE(pickerSpy.count(), 3);
        QCOMPARE(colourSpy.count(), 3);
        QCOMPARE(field.color(), QColor(Qt::black));

        emit picker->finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(picker.isNull());
        QCOMPARE(field.color(), QColor(Qt::black));
    }

    void pickerGoesWithItsField()
    {
        auto *field = new ColorField(L, QColor());
        QSignalSpy requestSpy(field, &ColorField::showColorPicker);
        field->requestColorPicker();
        QPointer<ColorObject> picker = requestSpy.at(0).at(0).value<ColorObject *>();
        delete field;
        QVERIFY(picker.isNull());
    }
};

QTEST_GUILESS_MAIN(TestGenericField)
#include "tst_genericfield.moc"
