#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTest>
#include <QVariant>

#include "support/mainpagewindow.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"

// Answers the program's dialogs as a user would, through the dialogs the map page opens (for
// the QML session tests); header-only, for tests that link the QML types. Each waits for its
// dialog to open and returns whether it could answer it.
namespace mainpagetest {

/// The open dialog of that name below page, waited for; null when none opens.
inline QObject *waitForDialog(QQuickItem *page, const QString &name)
{
    QPointer<QObject> dialog;
    const bool opened = QTest::qWaitFor([&]() {
        dialog = openPopup(page, name);
        return dialog && dialog->property("opened").toBool();
    });
    return opened ? dialog.data() : nullptr;
}

/// Types text into the text input dialog and presses OK.
inline bool answerTextInput(QQuickItem *page, const QString &text)
{
    QObject *dialog = waitForDialog(page, QStringLiteral("textInputDialog"));
    auto *field = dialog ? dialog->findChild<QObject *>(QStringLiteral("textInputField")) : nullptr;
    if (!field)
        return false;
    field->setProperty("text", text);
    return QMetaObject::invokeMethod(dialog, "accept");
}

/// Chooses the row of the list selection dialog that shows label.
inline bool chooseListRow(QQuickItem *page, const QString &label)
{
    QObject *dialog = waitForDialog(page, QStringLiteral("listSelectionDialog"));
    auto *selection = dialog ? dialog->property("selectionObject").value<ListSelectionObject *>() : nullptr;
    if (!selection)
        return false;
    for (int i = 0; i < selection->rows()->count(); ++i) {
        KeyValueItem *row = selection->rows()->at(i);
        if (row->label() == label)
            return QMetaObject::invokeMethod(dialog, "answerSingle",
                                             Q_ARG(QVariant, QVariant::fromValue<QObject *>(row)));
    }
    return false;
}

/// Presses the default button (OK, Yes) of the question dialog.
inline bool acceptQuestion(QQuickItem *page)
{
    QObject *dialog = waitForDialog(page, QStringLiteral("questionDialog"));
    return dialog && QMetaObject::invokeMethod(dialog, "accept");
}

} // namespace mainpagetest
