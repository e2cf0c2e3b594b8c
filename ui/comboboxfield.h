#pragma once

#include <QString>

#include "ui/genericfield.h"

class KeyValueItem;
class KeyValueItemList;

/// A combo box over `rows` (owned by the field) showing each row's `textRole` property;
/// `currentIndex` -1 means nothing is chosen.
class ComboBoxField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(KeyValueItemList *rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE set_currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString textRole READ textRole NOTIFY textRoleChanged)

public:
    explicit ComboBoxField(const QString &label, QObject *parent = nullptr);
    ~ComboBoxField() override;

    KeyValueItemList *rows() const { return m_rows; }
    int currentIndex() const { return m_currentIndex; }
    QString textRole() const { return m_textRole; }

    /// The row of `rows` at `currentIndex`; null when the index is negative or past the rows.
    Q_INVOKABLE KeyValueItem *currentItem() const;

public slots:
    bool update_rows(KeyValueItemList *rows);
    bool set_currentIndex(int currentIndex);
    bool update_textRole(const QString &textRole);

signals:
    void rowsChanged(KeyValueItemList *rows);
    void currentIndexChanged(int currentIndex);
    void textRoleChanged(const QString &textRole);

private:
    KeyValueItemList *m_rows;
    int m_currentIndex = -1;
    QString m_textRole;
};
