#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

/// One labelled value: a row of a combo box, of a selection dialog, of the colour palette.
/// Every construction (subclasses included) takes the next value of one process-wide
/// counter as its constant `insertionOrder`, so sorted views can show creation order. The
/// counter has no lock: items are made on the GUI thread only.
class KeyValueItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)
    Q_PROPERTY(int insertionOrder READ insertionOrder CONSTANT)

public:
    KeyValueItem(const QString &label, const QVariant &value, QObject *parent = nullptr);
    ~KeyValueItem() override;

    QString label() const { return m_label; }
    QVariant value() const { return m_value; }
    bool checked() const { return m_checked; }
    int insertionOrder() const { return m_insertionOrder; }

public slots:
    /// Each stores a differing value (QVariant by its equality), emits the change signal
    /// with it and returns true; an equal value changes nothing and returns false.
    bool update_label(const QString &label);
    bool update_value(const QVariant &value);
    bool set_checked(bool checked);

signals:
    void labelChanged(QString label);
    void valueChanged(QVariant value);
    void checkedChanged(bool checked);

private:
    QString m_label;
    QVariant m_value;
    bool m_checked = false;
    const int m_insertionOrder;
};
