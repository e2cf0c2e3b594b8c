#pragma once

#include <QPointer>
#include <QString>

#include "ui/genericfield.h"

class GenericFieldList;
class ReliefObject;

/// The form field of a relief colour scheme (kind FT_Relief): the view draws `relief` as a
/// gradient. A changeable field lets the user choose another scheme: showReliefSelection()
/// asks for a form dialog (showFieldEditDialog) listing every scheme of a new
/// ReliefObjectList as a non-changeable ReliefField; when one of them is clicked, its stops
/// are copied into this field's `relief`, reliefChanged() follows, and the dialog is closed
/// (closeDialog() of its list). OK or Cancel closes it without a choice. The selection list,
/// its schemes and its fields are deleted later once the dialog is done.
///
/// `relief` stays owned by whoever made it; the field keeps a guarded pointer to it.
class ReliefField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(ReliefObject *relief READ relief NOTIFY reliefChanged)
    Q_PROPERTY(bool changeable READ changeable NOTIFY changeableChanged)

public:
    ReliefField(ReliefObject *relief, const QString &label, QObject *parent = nullptr);
    ~ReliefField() override;

    ReliefObject *relief() const { return m_relief; }
    bool changeable() const { return m_changeable; }

    /// Offers the schemes to choose from (see the class comment); does nothing for a field
    /// that is not changeable or has no relief.
    Q_INVOKABLE void showReliefSelection();

public slots:
    bool update_changeable(bool changeable);

signals:
    /// A click on a field that is not changeable (a row of the selection).
    void clicked();
    /// The user has chosen a scheme; its stops are now those of `relief`.
    void reliefChanged(ReliefObject *relief);
    void changeableChanged(bool changeable);
    void showFieldEditDialog(QString title, GenericFieldList *fields, bool cancelable);

private:
    QPointer<ReliefObject> m_relief;
    bool m_changeable = true;
};
