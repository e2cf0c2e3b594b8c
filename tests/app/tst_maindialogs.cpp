#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/qmlregistration.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "support/windowfocus.h"
#include "ui/checkboxfield.h"
#include "ui/colorobject.h"
#include "ui/genericfieldlist.h"
#include "ui/iconmanager.h"
#include "ui/infotextfield.h"
#include "ui/iconpickerobject.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"

namespace {

// Types text into the window's focused item, one key at a time.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The item gets the keyboard focus in its window.
bool takeKeyboardFocus(QQuickWindow *window, QObject *item)
{
    return takeKeyboardFocusUntil(window, [item] { return item->property("activeFocus").toBool(); });
}

// Replaces the text of a text field by typing `text` into it. Another window on the shared
// display may take the focus while the keys are typed, and the keys typed then reach no item:
// the field is given the focus and typed into again until it holds the text.
bool typeIntoField(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    const QDeadlineTimer deadline(TEST_WAIT_MS);
    do {
        if (!takeKeyboardFocus(window, field) || !QMetaObject::invokeMethod(field, "selectAll"))
            return false;
        typeText(window, text);
        if (field->property("text").toString() == text)
            return true;
    } while (!deadline.hasExpired());
    return false;
}

} // namespace

// The map page answers the managers' dialog requests with its dialogs, which hand the
// user's answer back through the request objects, exactly once.
class TestMainDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<QuestionObject::Result>();
        qRegisterMetaType<KeyValueItem *>();
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        QCOMPARE(m_manager->appState(), AppManager::AS_Initialized);
        // Keys reach the dialogs of the window that has the keyboard focus.
        QVERIFY(takeWindowActivation(m_page->window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // A question is answered by its buttons or by the keyboard: Return the default button,
    // Escape rejects; Tab moves the focus inside the dialog.
    void question_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << QByteArray("accept") << 0 << int(QuestionObject::R_Ok);
        QTest::newRow("no") << QByteArray("reject") << 0 << int(QuestionObject::R_Cancel);
        QTest::newRow("closed") << QByteArray("close") << 0 << int(QuestionObject::R_Cancel);
        QTest::newRow("return") << QByteArray() << int(Qt::Key_Return) << int(QuestionObject::R_Ok);
        QTest::newRow("enter") << QByteArray() << int(Qt::Key_Enter) << int(QuestionObject::R_Ok);
        QTest::newRow("escape") << QByteArray() << int(Qt::Key_Escape) << int(QuestionObject::R_Cancel);
    }
    void question()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, key);
        QFETCH(int, result);
        QPointer<QuestionObject> question =
            new QuestionObject(QStringLiteral("Delete"), QStringLiteral("Sure?"), m_manager);
        question->update_questionType(QuestionObject::QT_YesNo);
        QSignalSpy answered(question.data(), qOverload<QuestionObject::Result>(&QuestionObject::finished));
        emit m_manager->showQuestionDialog(question);

        QPointer<QObject> dialog = openedDialog("questionDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Delete"));
        if (key == 0) {
            QVERIFY(QMetaObject::invokeMethod(dialog, button.constData()));
        } else {
            TRY_VERIFY(dialog->property("opened").toBool());
            QVERIFY(takeKeyboardFocus(m_page->window(), dialog));
            QQuickWindow *window = m_page->window();
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Tab);
            TRY_VERIFY(window->activeFocusItem() != before);
            QVERIFY(dialog->property("activeFocus").toBool());
            QTest::keyClick(window, Qt::Key(key));
        }
        TRY_COMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().value<QuestionObject::Result>(), QuestionObject::Result(result));
        TRY_VERIFY(dialog.isNull());
        TRY_VERIFY(question.isNull());
    }

    void textInput()
    {
        QPointer<TextInputObject> input = new TextInputObject(QStringLiteral("Name"), QString(), m_manager);
        input->update_inputText(QStringLiteral("Alps tour"));
        QSignalSpy answered(input.data(), qOverload<QuestionObject::Result, QString>(&TextInputObject::finished));
        emit m_manager->showTextInputDialog(input);

        QPointer<QObject> dialog = openedDialog("textInputDialog");
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().at(0).value<QuestionObject::Result>(), QuestionObject::R_Ok);
        QCOMPARE(answered.first().at(1).toString(), QStringLiteral("Alps tour"));
        TRY_VERIFY(dialog.isNull());
    }

    void singleSelection()
    {
        QPointer<ListSelectionObject> selection =
            new ListSelectionObject(QStringLiteral("Map"), ListSelectionObject::SM_SingleSelection, m_manager);
        auto *second = new KeyValueItem(QStringLiteral("Second"), 2);
        selection->rows()->append(new KeyValueItem(QStringLiteral("First"), 1));
        selection->rows()->append(second);
        QSignalSpy chosen(selection.data(), &ListSelectionObject::finishedSingle);
        emit m_manager->showListSelectionDialog(selection);

        QPointer<QObject> dialog = openedDialog("listSelectionDialog");
        QVERIFY(dialog);
        QVERIFY(
            QMetaObject::invokeMethod(dialog, "answerSingle", Q_ARG(QVariant, QVariant::fromValue<QObject *>(second))));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<KeyValueItem *>(), second);
        TRY_VERIFY(dialog.isNull());
    }

    void multiSelection_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("canceled");
        QTest::newRow("ok") << QByteArray("accept") << false;
        QTest::newRow("cancel") << QByteArray("reject") << true;
    }
    void multiSelection()
    {
        QFETCH(QByteArray, button);
        QFETCH(bool, canceled);
        QPointer<ListSelectionObject> selection =
            new ListSelectionObject(QStringLiteral("Tracks"), ListSelectionObject::SM_MultiSelection, m_manager);
        selection->rows()->append(new KeyValueItem(QStringLiteral("One"), 1));
        QSignalSpy finished(selection.data(), &ListSelectionObject::finished);
        emit m_manager->showListSelectionDialog(selection);

        QPointer<QObject> dialog = openedDialog("listSelectionDialog");
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog, button.constData()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), canceled);
        TRY_VERIFY(dialog.isNull());
    }

    void progressClosesWhenTheJobEnds()
    {
        QPointer<ProgressObject> progress =
            new ProgressObject(QStringLiteral("Import"), QStringLiteral("Tracks"), m_manager);
        QSignalSpy canceled(progress.data(), &ProgressObject::cancel);
        emit m_manager->showProgressDialog(progress);
        QPointer<QObject> dialog = openedDialog("progressDialog");
        QVERIFY(dialog);
        progress->update_progress(0.5);
        QVERIFY(dialog->property("opened").toBool());
        emit progress->finished();
        TRY_VERIFY(dialog.isNull());
        QCOMPARE(canceled.count(), 0);
    }

    // Every dialog answers the keyboard: Return the default button, Escape rejects or
    // cancels where that is allowed; the first field has the focus when the dialog opens.
    void messageKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }
    void messageKeys()
    {
        QFETCH(int, key);
        emit m_manager->showMessageDialog(QStringLiteral("Error"), QStringLiteral("Disk full"));
        QPointer<QObject> message = openedDialog("messageDialog");
        QVERIFY(message);
        QVERIFY(takeKeyboardFocus(m_page->window(), message));
        QTest::keyClick(m_page->window(), Qt::Key(key));
        TRY_VERIFY(message.isNull());
    }

    void textInputKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("return") << int(Qt::Key_Return) << int(QuestionObject::R_Ok);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(QuestionObject::R_Cancel);
    }
    void textInputKeys()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QPointer<TextInputObject> input = new TextInputObject(QStringLiteral("Name"), QString(), m_manager);
        QSignalSpy answered(input.data(), qOverload<QuestionObject::Result, QString>(&TextInputObject::finished));
        emit m_manager->showTextInputDialog(input);
        QPointer<QObject> dialog = openedDialog("textInputDialog");
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());
        QQuickWindow *window = m_page->window();
        QVERIFY(takeKeyboardFocusUntil(window, [window] {
            return window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickTextInput");
        }));
        typeText(window, QStringLiteral("alps"));
        QTest::keyClick(window, Qt::Key(key));
        TRY_COMPARE(answered.count(), 1);
        QCOMPARE(answered.first().at(0).value<QuestionObject::Result>(), QuestionObject::Result(result));
        if (result == QuestionObject::R_Ok)
            QCOMPARE(answered.first().at(1).toString(), QStringLiteral("alps"));
        TRY_VERIFY(dialog.isNull());
    }

    // Single mode: the arrow keys move through the rows and Return chooses one; multiple
    // mode: Space ticks the current row and Return answers OK; Escape cancels both.
    void listSelectionKeys_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("canceled");
        QTest::newRow("single: down, return") << false << QList<int>{Qt::Key_Down, Qt::Key_Return} << 2 << false;
        QTest::newRow("single: escape") << false << QList<int>{Qt::Key_Escape} << 0 << true;
        QTest::newRow("multi: space, return") << true << QList<int>{Qt::Key_Space, Qt::Key_Return} << 1 << false;
        QTest::newRow("multi: escape") << true << QList<int>{Qt::Key_Space, Qt::Key_Escape} << 1 << true;
    }
    void listSelectionKeys()
    {
        QFETCH(bool, multi);
        QFETCH(QList<int>, keys);
        QFETCH(int, chosen);
        QFETCH(bool, canceled);
        QPointer<ListSelectionObject> selection = new ListSelectionObject(
            QStringLiteral("Map"),
            multi ? ListSelectionObject::SM_MultiSelection : ListSelectionObject::SM_SingleSelection, m_manager);
        auto *first = new KeyValueItem(QStringLiteral("First"), 1);
        selection->rows()->append(first);
        selection->rows()->append(new KeyValueItem(QStringLiteral("Second"), 2));
        // The request deletes its rows once answered: the answer is read when it is given.
        QStringList answers;
        connect(selection.data(), &ListSelectionObject::finishedSingle, this,
                [&answers](KeyValueItem *item) { answers << (item ? item->label() : QStringLiteral("none")); });
        connect(selection.data(), &ListSelectionObject::finished, this, [&answers, first](bool canceled) {
            answers << QStringLiteral("%1 %2").arg(canceled ? "canceled" : "ok",
                                                   first->checked() ? "ticked" : "not ticked");
        });
        emit m_manager->showListSelectionDialog(selection);
        QPointer<QObject> dialog = openedDialog("listSelectionDialog");
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(takeKeyboardFocus(m_page->window(), dialog));
        for (int key : keys)
            QTest::keyClick(m_page->window(), Qt::Key(key));
        TRY_VERIFY(dialog.isNull());
        QString expected;
        if (multi)
            expected = QStringLiteral("%1 %2").arg(canceled ? "canceled" : "ok", chosen == 1 ? "ticked" : "not ticked");
        else
            expected = canceled      ? QStringLiteral("none")
                       : chosen == 2 ? QStringLiteral("Second")
                                     : QStringLiteral("First");
        QCOMPARE(answers, QStringList{expected});
    }

    // Escape cancels a job that can be cancelled and does nothing to one that cannot;
    // Return never cancels.
    void progressKeys_data()
    {
        QTest::addColumn<bool>("cancelable");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cancels");
        QTest::newRow("escape cancels") << true << int(Qt::Key_Escape) << 1;
        QTest::newRow("escape, not cancelable") << false << int(Qt::Key_Escape) << 0;
        QTest::newRow("return") << true << int(Qt::Key_Return) << 0;
    }
    void progressKeys()
    {
        QFETCH(bool, cancelable);
        QFETCH(int, key);
        QFETCH(int, cancels);
        QPointer<ProgressObject> progress =
            new ProgressObject(QStringLiteral("Import"), QStringLiteral("Tracks"), m_manager);
        progress->update_cancelable(cancelable);
        QSignalSpy canceled(progress.data(), &ProgressObject::cancel);
        emit m_manager->showProgressDialog(progress);
        QPointer<QObject> dialog = openedDialog("progressDialog");
        QVERIFY(dialog);
        QVERIFY(takeKeyboardFocus(m_page->window(), dialog));
        QTest::keyClick(m_page->window(), Qt::Key(key));
        QTest::qWait(50);
        QCOMPARE(canceled.count(), cancels);
        QVERIFY(dialog->property("opened").toBool());
        emit progress->finished();
        TRY_VERIFY(dialog.isNull());
    }

    // Qt's own texts follow the chosen language: the standard buttons of a question.
    void standardButtonsInTheChosenLanguage()
    {
        GlobalSettings::instance()->selectLanguage(QStringLiteral("de"));
        QPointer<QuestionObject> question = new QuestionObject(QStringLiteral("Frage"), QStringLiteral("?"), m_manager);
        question->update_questionType(QuestionObject::QT_YesNo);
        emit m_manager->showQuestionDialog(question);
        QPointer<QObject> dialog = openedDialog("questionDialog");
        QVERIFY(dialog);
        auto *footer = dialog->property("footer").value<QQuickItem *>();
        QVERIFY(footer);
        TRY_VERIFY(findButton(footer, QStringLiteral("Ja")) != nullptr);
        QVERIFY(findButton(footer, QStringLiteral("Nein")) != nullptr);
        GlobalSettings::instance()->selectLanguage(QStringLiteral("en"));
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        TRY_VERIFY(dialog.isNull());
    }

    void messageAndToast()
    {
        emit m_manager->showMessageDialog(QStringLiteral("Error"), QStringLiteral("Disk full"));
        QPointer<QObject> message = openedDialog("messageDialog");
        QVERIFY(message);
        QCOMPARE(message->property("title").toString(), QStringLiteral("Error"));
        QCOMPARE(message->property("messageText").toString(), QStringLiteral("Disk full"));
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        TRY_VERIFY(message.isNull());

        emit m_manager->showToast(QStringLiteral("Saved"), false);
        QPointer<QObject> toast = openedDialog("toastMessage");
        QVERIFY(toast);
        QCOMPARE(toast->property("duration").toInt(), 3000);
        QCOMPARE(toast->property("messageText").toString(), QStringLiteral("Saved"));
        QVERIFY(QMetaObject::invokeMethod(toast, "close"));
        TRY_VERIFY(toast.isNull());
    }

    // A toast never lies over the buttons of an open dialog: where neither below nor above the
    // dialog has room (a low window, a dialog as tall as it can be), it waits until the dialog
    // has closed, then shows for its whole time.
    void toastKeepsClearOfDialogButtons()
    {
        QQuickWindow *window = m_page->window();
        const QSize size = window->size();
        window->resize(600, 600);
        TRY_COMPARE(window->height(), 600);
        auto *form = new GenericFieldList(m_manager);
        form->append(new InfoTextField(QStringLiteral("Welcome")));
        emit m_manager->showFieldEditDialog(QStringLiteral("Welcome"), form, false);
        QPointer<QObject> dialog = openedDialog("fieldEditDialog");
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());
        auto *ok = dialog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        const auto buttonRect = [ok]() { return ok->mapRectToScene(QRectF(0, 0, ok->width(), ok->height())); };
        TRY_VERIFY(ok->isVisible() && buttonRect().height() > 0 && buttonRect().bottom() <= 600);

        emit m_manager->showToast(QStringLiteral("Map tiles could not be loaded"), false, 3000);
        QPointer<QObject> toast = openedDialog("toastMessage");
        QVERIFY(toast);
        auto *toastItem = qobject_cast<QQuickItem *>(toast);
        QVERIFY(toastItem);
        const auto overButton = [&]() {
            return toastItem->isVisible()
                   && toastItem->mapRectToScene(QRectF(0, 0, toastItem->width(), toastItem->height()))
                          .intersects(buttonRect());
        };
        // The toast's place is settled once the window has drawn it (or the dialog) again.
        for (int frame = 0; frame < 5; ++frame) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCoreApplication::processEvents();
            QVERIFY2(!overButton(), "the toast lies over the dialog's button");
            QTest::qWait(50);
        }
        QVERIFY(!toastItem->isVisible());

        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        TRY_VERIFY(dialog.isNull() || !dialog->property("opened").toBool());
        TRY_VERIFY(toast && toastItem->isVisible());
        QVERIFY(QMetaObject::invokeMethod(toast, "close"));
        TRY_VERIFY(toast.isNull());
        window->resize(size);
        TRY_COMPARE(window->size(), size);
    }

    // Texts of messages and questions may come from files (a map package's texts): both the
    // title and the text are shown as plain text, so markup stays text and loads no image.
    void textsShownAsPlainText_data()
    {
        QTest::addColumn<bool>("question");
        QTest::newRow("question") << true;
        QTest::newRow("message") << false;
    }
    void textsShownAsPlainText()
    {
        QFETCH(bool, question);
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse(QStringLiteral("/x.png"), FakeHttpResponse::ok("png", "image/png"));
        const QString markup = QStringLiteral("<img src=\"%1\"> <b>Alps</b>").arg(server.url("/x.png").toString());
        QPointer<QObject> dialog;
        if (question) {
            auto *object = new QuestionObject(markup, markup, m_manager);
            object->update_questionType(QuestionObject::QT_YesNo);
            emit m_manager->showQuestionDialog(object);
            dialog = openedDialog("questionDialog");
        } else {
            emit m_manager->showMessageDialog(markup, markup);
            dialog = openedDialog("messageDialog");
        }
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());

        auto *header = dialog->property("header").value<QQuickItem *>();
        QVERIFY(header);
        QCOMPARE(header->property("text").toString(), markup);
        QCOMPARE(header->property("textFormat").toInt(), int(Qt::PlainText));
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        QQuickItem *label = findText(content, markup);
        QVERIFY(label);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(label->property("lineCount").toInt() >= 1);
        // Rich text would ask for the image while it lays the dialog out.
        QTest::qWait(300);
        QCOMPARE(server.requests().size(), 0);

        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        TRY_VERIFY(dialog.isNull());
    }

    // The generic menu draws visible entries only and triggers the one activated.
    void menuTriggersEntries()
    {
        MenuInfoItemList *menu = m_manager->topMenus();
        MenuInfoItem *shown = menu->createItem(QStringLiteral("Maps"), QString(), true, MenuInfoItem::MT_Button);
        MenuInfoItem *hidden = menu->createItem(QStringLiteral("Hidden"), QString(), false, MenuInfoItem::MT_Button);
        QSignalSpy triggered(shown, &MenuInfoItem::triggered);
        QSignalSpy hiddenTriggered(hidden, &MenuInfoItem::triggered);

        auto *topMenu = m_page->findChild<QQuickItem *>(QStringLiteral("topMenu"));
        QVERIFY(topMenu);
        QQuickItem *button = nullptr;
        TRY_VERIFY((button = findButton(topMenu, QStringLiteral("Maps"))) != nullptr);
        QVERIFY(button->isVisible());
        QQuickItem *hiddenButton = findButton(topMenu, QStringLiteral("Hidden"));
        QVERIFY(hiddenButton);
        QVERIFY(!hiddenButton->isVisible());
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(hiddenTriggered.count(), 0);
        menu->clear();
    }

    // Pickers and forms: pages on the stack view, dialogs over the page; each leaves once done.
    void iconPickerPage()
    {
        QPointer<IconPickerObject> request =
            new IconPickerObject(QStringLiteral("qrc:/images/marker_red.png"), m_manager);
        QSignalSpy answered(request.data(), &IconPickerObject::finished);
        emit m_manager->showIconPicker(request);
        QPointer<QQuickItem> page = currentPage();
        QCOMPARE(page->objectName(), QStringLiteral("iconPickerPage"));
        auto *iconManager = page->property("iconManager").value<IconManager *>();
        QCOMPARE(iconManager->appManager(), static_cast<AbstractManager *>(m_manager));

        MediaEntry *icon = iconManager->icons()->get(2);
        iconManager->createPopupMenuForListEntry(icon);
        iconManager->popupMenuEntries()->at(0)->trigger();
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toString(), icon->file());
        TRY_VERIFY(page.isNull());
        QCOMPARE(currentPage(), m_page);
        delete request;
    }

    void fieldEditPageAndDialog()
    {
        auto *fields = new GenericFieldList(m_manager);
        fields->append(new CheckboxField(QStringLiteral("Show grid"), true));
        QSignalSpy saved(fields, &GenericFieldList::save);
        connect(fields, &GenericFieldList::save, fields, &GenericFieldList::editingFinished);
        MenuInfoItemList *bottomMenus = m_manager->createFieldEditBottomMenus(fields, false);
        emit m_manager->showFieldEdit(QStringLiteral("Grid"), fields, bottomMenus, nullptr, false);
        QPointer<QQuickItem> page = currentPage();
        QCOMPARE(page->objectName(), QStringLiteral("fieldEditPage"));
        QCOMPARE(page->property("title").toString(), QStringLiteral("Grid"));
        bottomMenus->at(0)->trigger();
        QCOMPARE(saved.count(), 1);
        TRY_VERIFY(page.isNull());

        emit m_manager->showFieldEditDialog(QStringLiteral("Grid"), fields, false);
        QPointer<QObject> dialog = openedDialog("fieldEditDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Grid"));
        auto *ok = dialog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        QCOMPARE(saved.count(), 2);
        TRY_VERIFY(dialog.isNull());
        delete fields;
    }

    // The settings page: shown without writing a setting (also fields whose stored value
    // lies below their minimum), searched by label or section, saved by Close.
    void appSettingsPage()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_showRouteDistanceMarkers(true);
        settings->set_routeDistanceMarkersInterval(400.0);
        settings->set_liveTrackingSendingIntervalMs(999);
        QSignalSpy interval(settings, &GlobalSettings::routeDistanceMarkersIntervalChanged);
        QSignalSpy sending(settings, &GlobalSettings::liveTrackingSendingIntervalMsChanged);
        m_manager->searchStates().clear();

        m_manager->showAppSettings();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("fieldEditPage"));
        QCOMPARE(page->property("title").toString(), QStringLiteral("Settings"));
        auto *fields = page->property("fields").value<GenericFieldList *>();
        auto *form = page->findChild<QQuickItem *>(QStringLiteral("fieldEditForm"));
        QVERIFY(fields && form);
        TRY_COMPARE(form->property("count").toInt(), fields->count());
        QVERIFY(QMetaObject::invokeMethod(form, "positionViewAtEnd"));
        QTest::qWait(50);
        QCOMPARE(interval.count(), 0);
        QCOMPARE(sending.count(), 0);

        auto *search = page->findChild<QQuickItem *>(QStringLiteral("fieldEditSearch"));
        QVERIFY(search);
        QVERIFY(!search->isVisible());
        page->property("topMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        TRY_VERIFY(search->hasActiveFocus());
        QVERIFY(typeIntoField(page->window(), search, QStringLiteral("projection")));
        TRY_COMPARE(form->property("count").toInt(), 1);

        // The projection list holds every EPSG definition; its pop-up makes only the rows
        // it shows.
        QQuickItem *combo = nullptr;
        TRY_VERIFY((combo = findNamed(form, QStringLiteral("comboBox"))) != nullptr);
        auto *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        TRY_VERIFY(popup->property("opened").toBool());
        auto *rows = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(rows);
        const int rowCount = rows->property("count").toInt();
        QVERIFY2(rowCount > 1000, qPrintable(QString::number(rowCount)));
        auto *rowItems = rows->property("contentItem").value<QQuickItem *>();
        QVERIFY(rowItems);
        QVERIFY2(rowItems->childItems().size() < 200, qPrintable(QString::number(rowItems->childItems().size())));
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        TRY_VERIFY(!popup->property("visible").toBool());

        search->forceActiveFocus();
        QVERIFY(typeIntoField(page->window(), search, QStringLiteral("width")));
        TRY_COMPARE(form->property("count").toInt(), 3);
        QCOMPARE(fields->managerLastSearchTerm(), QStringLiteral("width"));
        QVERIFY(typeIntoField(page->window(), search, QStringLiteral("UNITS")));
        TRY_COMPARE(form->property("count").toInt(), 5);

        page->property("bottomMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(m_manager->searchStates().value(QStringLiteral("settings_search_term")).toString(),
                 QStringLiteral("UNITS"));
        QCOMPARE(m_manager->searchStates().value(QStringLiteral("settings_search_termvisible")).toBool(), true);
        QCOMPARE(interval.count(), 0);
        QCOMPARE(sending.count(), 0);
    }

    void colorPicker()
    {
        QPointer<ColorObject> request = new ColorObject(m_manager);
        QSignalSpy finished(request.data(), &ColorObject::finish);
        emit m_manager->showColorPicker(request);
        QPointer<QObject> dialog = openedDialog("colorPickerDialog");
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
        TRY_COMPARE(finished.count(), 1);
        TRY_VERIFY(dialog.isNull());
        delete request;
    }

private:
    // The page on top of the stack view, once the pushing has ended.
    QQuickItem *currentPage()
    {
        QObject *view = m_session.engine().rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        if (!view)
            return nullptr;
        if (!QTest::qWaitFor([view]() { return !view->property("busy").toBool(); }, 20000))
            return nullptr;
        return view->property("currentItem").value<QQuickItem *>();
    }

    // The newest dialog of that name that the page opened.
    QObject *openedDialog(const char *name)
    {
        QObject *found = nullptr;
        // On a time-out found stays null, which the callers check.
        const bool opened = QTest::qWaitFor(
            [&]() {
                const QList<QObject *> dialogs = m_page->findChildren<QObject *>(QString::fromLatin1(name));
                found = dialogs.isEmpty() ? nullptr : dialogs.last();
                return found != nullptr;
            },
            20000);
        return opened ? found : nullptr;
    }

    static QQuickItem *findNamed(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *item : root->childItems()) {
            if (item->objectName() == name && item->isVisible())
                return item;
            if (QQuickItem *found = findNamed(item, name))
                return found;
        }
        return nullptr;
    }

    static QQuickItem *findText(QQuickItem *root, const QString &text)
    {
        for (QQuickItem *item : root->childItems()) {
            if (item->inherits("QQuickText") && item->property("text").toString() == text)
                return item;
            if (QQuickItem *found = findText(item, text))
                return found;
        }
        return root->inherits("QQuickText") && root->property("text").toString() == text ? root : nullptr;
    }

    static QQuickItem *findButton(QQuickItem *root, const QString &text)
    {
        for (QQuickItem *item : root->childItems()) {
            if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text)
                return item;
            if (QQuickItem *found = findButton(item, text))
                return found;
        }
        return nullptr;
    }

    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    AppManager *m_manager = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMainDialogs)

#include "tst_maindialogs.moc"
