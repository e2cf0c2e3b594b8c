#include <QColor>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "support/testwait.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/datetimefield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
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

namespace {

// A window with one form, its modal dialog variant and the colour dialog, as the pages use them.
const char *const SCENE = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import vordanthis.ui 1.0
import "qrc:/qml/forms"
import "qrc:/qml/FontAwesome"
ApplicationWindow {
    width: 520
    height: 1900
    visible: true
    property alias form: form
    property alias dialog: dialog
    property alias colorDialog: colorDialog
    readonly property string fontFamily: FontAwesome.fontFamily
    readonly property string plusGlyph: FontAwesome.symbols.fa_plus
    GenericFieldForm {
        id: form
        objectName: "form"
        anchors.fill: parent
        cacheBuffer: 4000
        fields: formFields
    }
    FieldEditDialog {
        id: dialog
        objectName: "dialog"
        fields: dialogFields
        cancelable: true
    }
    ColorPickerDialog {
        id: colorDialog
        objectName: "colorDialog"
    }
}
)";

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

int countItems(QQuickItem *root, const QString &name)
{
    int count = root->objectName() == name && root->isVisible() ? 1 : 0;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        count += countItems(child, name);
    return count;
}

QPoint centreOf(QQuickItem *item, qreal xFraction = 0.5)
{
    return item->mapToScene(QPointF(item->width() * xFraction, item->height() / 2)).toPoint();
}

} // namespace

class TestFieldFormQml : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    GenericFieldList *m_fields = nullptr;
    GenericFieldList *m_dialogFields = nullptr;
    QList<QQmlError> m_warnings;

    CheckboxField *m_checkbox = nullptr;
    TextInputField *m_text = nullptr;
    TextInputField *m_area = nullptr;
    CoordinateInputField *m_coordinate = nullptr;
    IntInputField *m_int = nullptr;
    DoubleInputField *m_double = nullptr;
    ComboBoxField *m_combo = nullptr;
    ComboboxButtonField *m_comboButton = nullptr;
    ButtonField *m_button = nullptr;
    IconField *m_icon = nullptr;
    ColorField *m_colour = nullptr;
    DateTimeField *m_dateTime = nullptr;
    HeaderFooterTextField *m_header = nullptr;
    TransparencyField *m_transparency = nullptr;
    LineWidthField *m_lineWidth = nullptr;
    SliderField *m_slider = nullptr;
    CheckboxField *m_hidden = nullptr;
    KeyValueItemList m_otherModel;

    QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }

    void click(QQuickItem *target, qreal xFraction = 0.5)
    {
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(target, xFraction));
    }

    QString warningsText() const
    {
        QStringList texts;
        for (const QQmlError &warning : m_warnings)
            texts << warning.toString();
        return texts.join(QLatin1Char('\n'));
    }

    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }

    void focus(QQuickItem *target)
    {
        target->forceActiveFocus();
        TRY_VERIFY(target->hasActiveFocus());
    }

private slots:
    void initTestCase() { registerQmlTypes(); }

    void init()
    {
        m_warnings.clear();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->setOutputWarningsToStandardError(false);
        connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &w) { m_warnings << w; });

        m_fields = new GenericFieldList(m_engine.get());
        m_fields->append(new InfoTextField(QStringLiteral("Some words about this form.")));
        m_checkbox = new CheckboxField(QStringLiteral("Show grid"), false);
        m_checkbox->update_section(QStringLiteral("Display"));
        m_fields->append(m_checkbox);
        m_text = new TextInputField(QStringLiteral("Name"), QStringLiteral("Hut"));
        m_text->update_section(QStringLiteral("Display"));
        m_text->set_placeholder(QStringLiteral("a name"));
        m_fields->append(m_text);
        m_area = new TextInputField(QStringLiteral("Description"), QString());
        m_area->setTextArea(true);
        m_fields->append(m_area);
        m_coordinate = new CoordinateInputField(QStringLiteral("Position"), QGeoCoordinate(47.5, 11.25));
        m_fields->append(m_coordinate);
        m_int = new IntInputField(QStringLiteral("Count"), 5);
        m_int->update_appendix(QStringLiteral("pcs"));
        m_fields->append(m_int);
        m_double = new DoubleInputField(QStringLiteral("Factor"), 1.5);
        m_double->update_stepSize(0.25);
        m_fields->append(m_double);
        m_combo = new ComboBoxField(QStringLiteral("Mode"));
        m_combo->rows()->append(new KeyValueItem(QStringLiteral("walk"), 0));
        m_combo->rows()->append(new KeyValueItem(QStringLiteral("ride"), 1));
        m_combo->set_currentIndex(0);
        m_fields->append(m_combo);
        m_otherModel.append(new KeyValueItem(QStringLiteral("first"), 1));
        m_comboButton = new ComboboxButtonField(QStringLiteral("Folder"), QStringLiteral("New"));
        m_comboButton->update_ptrModel(&m_otherModel);
        m_fields->append(m_comboButton);
        m_button = new ButtonField(QStringLiteral("Reset"));
        m_fields->append(m_button);
        m_icon = new IconField(QStringLiteral("Icon"), QStringLiteral("qrc:/images/marker_red.png"));
        m_icon->update_changeable(true);
        m_fields->append(m_icon);
        m_colour = new ColorField(QStringLiteral("Colour"), QColor(Qt::red));
        m_fields->append(m_colour);
        m_dateTime = new DateTimeField(QStringLiteral("Time"), QDateTime(QDate(2021, 6, 1), QTime(12, 30)));
        m_fields->append(m_dateTime);
        m_header = new HeaderFooterTextField(QStringLiteral("Heading"), QStringLiteral("Footer text"));
        m_fields->append(m_header);
        m_transparency = new TransparencyField(QStringLiteral("Opacity"), 0.5);
        m_fields->append(m_transparency);
        m_lineWidth = new LineWidthField(QStringLiteral("Line width"), 4);
        m_lineWidth->set_color(QColor(Qt::blue));
        m_fields->append(m_lineWidth);
        m_slider = new SliderField(QStringLiteral("Level"), 0.25);
        m_fields->append(m_slider);
        m_hidden = new CheckboxField(QStringLiteral("Hidden"), false);
        m_hidden->update_visible(false);
        m_fields->append(m_hidden);

        m_dialogFields = new GenericFieldList(m_engine.get());
        m_dialogFields->append(new CheckboxField(QStringLiteral("In the dialog"), true));

        m_engine->rootContext()->setContextProperty(QStringLiteral("formFields"), m_fields);
        m_engine->rootContext()->setContextProperty(QStringLiteral("dialogFields"), m_dialogFields);
        QQmlComponent component(m_engine.get());
        component.setData(SCENE, QUrl(QStringLiteral("qrc:/tests/scene.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        TRY_VERIFY(item(QStringLiteral("linePreview")));
    }

    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void oneEditorPerVisibleField()
    {
        const QStringList editors{"infoText",       "checkBox",       "textInput", "textArea",   "latitudeInput",
                                  "longitudeInput", "comboBoxButton", "button",    "icon",       "colorButton",
                                  "dateTimeInput",  "header",         "footer",    "linePreview"};
        for (const QString &name : editors)
            QVERIFY2(item(name), qPrintable(name));
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("checkBox")), 1);
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("spinBox")), 3);
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("slider")), 2);
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("comboBox")), 2);
        QCOMPARE(item(QStringLiteral("checkBox"))->property("text").toString(), QStringLiteral("Show grid"));
        QCOMPARE(item(QStringLiteral("textInput"))->property("placeholderText").toString(), QStringLiteral("a name"));
        QCOMPARE(item(QStringLiteral("footer"))->property("text").toString(), QStringLiteral("Footer text"));
        QCOMPARE(item(QStringLiteral("linePreview"))->property("rectHeight").toDouble(), 4.0);
        QCOMPARE(item(QStringLiteral("icon"))->property("status").toInt(), 1);
        QCOMPARE(m_window->property("fontFamily").toString(), QStringLiteral("FontAwesome"));
        QCOMPARE(m_window->property("plusGlyph").toString(), QString(QChar(0xF067)));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }

    void editsFlowBackToFields()
    {
        click(item(QStringLiteral("checkBox")));
        TRY_VERIFY(m_checkbox->checked());

        QSignalSpy textSpy(m_text, &TextInputField::textChanged);
        QQuickItem *textInput = item(QStringLiteral("textInput"));
        focus(textInput);
        QTest::keyClick(m_window.get(), Qt::Key_End);
        typeText(QStringLiteral("s"));
        QCOMPARE(m_text->text(), QStringLiteral("Huts"));
        QCOMPARE(textSpy.count(), 1);

        focus(item(QStringLiteral("textArea")));
        typeText(QStringLiteral("ab"));
        QCOMPARE(m_area->text(), QStringLiteral("ab"));

        const QList<QQuickItem *> spins = [this] {
            QList<QQuickItem *> found;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
                if (node->objectName() == QLatin1String("spinBox"))
                    found << node;
                for (QQuickItem *child : node->childItems())
                    walk(child);
            };
            walk(m_window->contentItem());
            return found;
        }();
        QCOMPARE(spins.size(), 3);
        for (QQuickItem *spin : spins) {
            focus(spin);
            QTest::keyClick(m_window.get(), Qt::Key_Up);
        }
        QCOMPARE(m_int->value(), 6);
        QCOMPARE(m_double->value(), 1.75);
        QCOMPARE(m_lineWidth->value(), 5);
        TRY_COMPARE(item(QStringLiteral("linePreview"))->property("rectHeight").toDouble(), 5.0);

        QQuickItem *latitude = item(QStringLiteral("latitudeInput"));
        focus(latitude);
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("46.25"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_coordinate->coordinate(), QGeoCoordinate(46.25, 11.25));

        QQuickItem *combo = item(QStringLiteral("comboBox"));
        focus(combo);
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QCOMPARE(m_combo->currentIndex(), 1);
        QCOMPARE(m_combo->currentItem()->label(), QStringLiteral("ride"));

        QSignalSpy buttonSpy(m_button, &ButtonField::clicked);
        click(item(QStringLiteral("button")));
        TRY_COMPARE(buttonSpy.count(), 1);
        QSignalSpy comboButtonSpy(m_comboButton, &ComboboxButtonField::buttonClicked);
        click(item(QStringLiteral("comboBoxButton")));
        TRY_COMPARE(comboButtonSpy.count(), 1);
        QSignalSpy headerSpy(m_header, &HeaderFooterTextField::clicked);
        click(item(QStringLiteral("footer")));
        TRY_COMPARE(headerSpy.count(), 1);

        QSignalSpy sliderSpy(m_slider, &SliderField::valueChanged);
        QList<QQuickItem *> sliders;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
            if (node->objectName() == QLatin1String("slider"))
                sliders << node;
            for (QQuickItem *child : node->childItems())
                walk(child);
        };
        walk(m_window->contentItem());
        QCOMPARE(sliders.size(), 2);
        click(sliders.at(1), 0.9);
        TRY_COMPARE(sliderSpy.count(), 1);
        QVERIFY(m_slider->value() > 0.7);
        click(sliders.at(0), 0.1);
        TRY_VERIFY(m_transparency->value() < 0.3);

        QDateTime expected(QDate(2022, 7, 2), QTime(8, 15, 0));
        focus(item(QStringLiteral("dateTimeInput")));
        QTest::keyClick(m_window.get(), Qt::Key_Home);
        typeText(QStringLiteral("20220702081500"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_dateTime->dateTime(), expected);

        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }

    void pickersAreRequested()
    {
        qRegisterMetaType<IconPickerObject *>();
        qRegisterMetaType<ColorObject *>();
        QSignalSpy iconSpy(m_icon, &IconField::showIconPicker);
        click(item(QStringLiteral("icon")));
        TRY_COMPARE(iconSpy.count(), 1);
        auto *iconRequest = iconSpy.at(0).at(0).value<IconPickerObject *>();
        emit iconRequest->finished(QStringLiteral("qrc:/data/garmin/7.png"));
        QCOMPARE(m_icon->icon(), QStringLiteral("qrc:/data/garmin/7.png"));
        TRY_COMPARE(item(QStringLiteral("icon"))->property("source").toUrl(),
                    QUrl(QStringLiteral("qrc:/data/garmin/7.png")));

        QSignalSpy colourSpy(m_colour, &ColorField::showColorPicker);
        click(item(QStringLiteral("colorButton")));
        TRY_COMPARE(colourSpy.count(), 1);
        QPointer<ColorObject> request = colourSpy.at(0).at(0).value<ColorObject *>();

        // The colour dialog answers the request: a click on the cell of row 13 (pink), then Close.
        QObject *colorDialog = m_window->property("colorDialog").value<QObject *>();
        colorDialog->setProperty("request", QVariant::fromValue<QObject *>(request.data()));
        QMetaObject::invokeMethod(colorDialog, "open");
        TRY_VERIFY(colorDialog->property("opened").toBool());
        QCOMPARE(colorDialog->property("title").toString(), QStringLiteral("Colour"));
        QList<QQuickItem *> cells;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
            if (node->objectName() == QLatin1String("colorCell"))
                cells << node;
            for (QQuickItem *child : node->childItems())
                walk(child);
        };
        walk(m_window->contentItem());
        QCOMPARE(cells.size(), 35);
        QQuickItem *pink = nullptr;
        for (QQuickItem *cell : qAsConst(cells)) {
            if (cell->property("color").value<QColor>() == QColor(255, 105, 180))
                pink = cell;
        }
        QVERIFY(pink);
        click(pink);
        TRY_COMPARE(m_colour->color(), QColor(255, 105, 180));
        QQuickItem *closeButton = item(QStringLiteral("closeButton"));
        TRY_VERIFY(closeButton->mapToScene(QPointF(0, 0)).x() >= 0);
        click(closeButton);
        TRY_VERIFY(!colorDialog->property("visible").toBool());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(request.isNull());
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }

    void fieldChangesReachTheView()
    {
        m_checkbox->set_checked(true);
        TRY_VERIFY(item(QStringLiteral("checkBox"))->property("checked").toBool());
        m_text->set_text(QStringLiteral("Cabin"));
        TRY_COMPARE(item(QStringLiteral("textInput"))->property("text").toString(), QStringLiteral("Cabin"));
        m_checkbox->update_enabled(false);
        TRY_VERIFY(!item(QStringLiteral("checkBox"))->isEnabled());

        // A text field turned into a text area gets the other editor.
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("textArea")), 1);
        m_text->setTextArea(true);
        TRY_COMPARE(countItems(m_window->contentItem(), QStringLiteral("textArea")), 2);
        QVERIFY(!item(QStringLiteral("textInput")));

        // Hidden and shown again.
        m_button->update_visible(false);
        TRY_VERIFY(!item(QStringLiteral("button")));
        m_button->update_visible(true);
        TRY_VERIFY(item(QStringLiteral("button")));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }

    void searchFiltersTheForm()
    {
        QObject *form = m_window->property("form").value<QObject *>();
        QCOMPARE(form->property("count").toInt(), 18);
        form->setProperty("searchPattern", QStringLiteral("DISPLAY"));
        TRY_COMPARE(form->property("count").toInt(), 2);
        form->setProperty("searchPattern", QString());
        TRY_COMPARE(form->property("count").toInt(), 18);

        // A manager refilling the form detaches the view first.
        emit m_fields->unloadFields();
        TRY_COMPARE(form->property("count").toInt(), 0);
        emit m_fields->loadFields();
        TRY_COMPARE(form->property("count").toInt(), 18);
    }

    void dialogSavesAndCloses_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("cancels");

        QTest::newRow("ok") << "okButton" << 1 << 0;
        QTest::newRow("cancel") << "cancelButton" << 0 << 1;
    }

    void dialogSavesAndCloses()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, saves);
        QFETCH(int, cancels);

        QObject *dialog = m_window->property("dialog").value<QObject *>();
        QSignalSpy saveSpy(m_dialogFields, &GenericFieldList::save);
        QSignalSpy cancelSpy(m_dialogFields, &GenericFieldList::cancel);
        connect(m_dialogFields, &GenericFieldList::save, m_dialogFields, &GenericFieldList::editingFinished);
        connect(m_dialogFields, &GenericFieldList::cancel, m_dialogFields, &GenericFieldList::editingFinished);
        QMetaObject::invokeMethod(dialog, "open");
        TRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(item(QStringLiteral("checkBox")));
        QCOMPARE(countItems(m_window->contentItem(), QStringLiteral("checkBox")), 2);
        QQuickItem *button = item(buttonName);
        QVERIFY(button);
        // The button box lays its buttons out after the dialog opened.
        TRY_VERIFY(button->mapToScene(QPointF(0, 0)).x() >= 0);
        click(button);
        TRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(saveSpy.count(), saves);
        QCOMPARE(cancelSpy.count(), cancels);
        QVERIFY2(m_warnings.isEmpty(), qPrintable(warningsText()));
    }
};

QTEST_MAIN(TestFieldFormQml)
#include "tst_fieldformqml.moc"
