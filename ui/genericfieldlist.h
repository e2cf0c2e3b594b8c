#pragma once

#include <QString>

#include <functional>

#include "models/qqmlobjectlistmodel.h"
#include "ui/genericfield.h"

/// One form: the fields of a settings page, edit page or edit dialog in the order they were
/// appended (fields appended without a parent become its children), and the signals by which
/// the view and the manager that built the form tell each other that editing is over.
///
/// Life of a form: the manager creates it (manager as parent), appends fields whose change
/// signals write straight into the edited object, connects save() and cancel() and asks the view
/// to show it. The view emits save() or cancel(); the manager's handler emits editingFinished(),
/// which closes the page or dialog, and deletes the form later. The view must not touch the form
/// after editingFinished().
class GenericFieldList : public QQmlObjectListModel<GenericField>
{
    Q_OBJECT
    Q_PROPERTY(QString managerLastSearchTerm READ managerLastSearchTerm WRITE set_managerLastSearchTerm NOTIFY
                   managerLastSearchTermChanged)
    Q_PROPERTY(bool managerSearchFieldVisible READ managerSearchFieldVisible WRITE set_managerSearchFieldVisible NOTIFY
                   managerSearchFieldVisibleChanged)

public:
    explicit GenericFieldList(QObject *parent = nullptr);
    ~GenericFieldList() override;

    QString managerLastSearchTerm() const { return m_managerLastSearchTerm; }
    bool managerSearchFieldVisible() const { return m_managerSearchFieldVisible; }

    /// The label of the first required field that is still empty, as the check that the form's
    /// owner set tells; empty when every required field is filled or no check is set. The
    /// owner refuses save() while it names a field; Escape on the page then cancels.
    Q_INVOKABLE QString missingRequiredField() const;
    /// Sets the check of missingRequiredField() (the form of a new record sets one).
    void setRequiredFieldCheck(std::function<QString()> check);

public slots:
    bool set_managerLastSearchTerm(const QString &managerLastSearchTerm);
    bool set_managerSearchFieldVisible(bool managerSearchFieldVisible);
    /// Ends a form that has nothing to commit: emits editingFinished() and deletes the list
    /// later. A manager connects save() and cancel() to it.
    void finish();

signals:
    void managerLastSearchTermChanged(const QString &managerLastSearchTerm);
    void managerSearchFieldVisibleChanged(bool managerSearchFieldVisible);

    /// From the view: commit the edit (OK, or the page's close entry).
    void save();
    /// From the view: drop the edit (Cancel, or the page's cancel entry).
    void cancel();
    /// From the manager once save() or cancel() was handled: close the page or dialog.
    void editingFinished();
    /// From the manager: show or hide the page's search field.
    void toggleSearchField();
    /// From a field's own handler: close the form dialog that shows this list.
    void closeDialog();
    /// From a manager about to clear and refill the list: detach the view from the form.
    void unloadFields();
    /// From the same manager after refilling: attach the view again.
    void loadFields();

private:
    QString m_managerLastSearchTerm;
    bool m_managerSearchFieldVisible = false;
    std::function<QString()> m_requiredFieldCheck;
};
