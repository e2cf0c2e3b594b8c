#pragma once

#include <QDateTime>
#include <QString>

#include "ui/genericfield.h"

/// A date and time picker.
class DateTimeField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime READ dateTime WRITE set_dateTime NOTIFY dateTimeChanged)

public:
    DateTimeField(const QString &label, const QDateTime &dateTime, QObject *parent = nullptr);
    ~DateTimeField() override;

    QDateTime dateTime() const { return m_dateTime; }

public slots:
    bool set_dateTime(const QDateTime &dateTime);

signals:
    void dateTimeChanged(const QDateTime &dateTime);

private:
    QDateTime m_dateTime;
};
