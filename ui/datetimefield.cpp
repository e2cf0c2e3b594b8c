#include "ui/datetimefield.h"

DateTimeField::DateTimeField(const QString &label, const QDateTime &dateTime, QObject *parent)
    : GenericField(label, GenericField::FT_DateTime, parent)
    , m_dateTime(dateTime)
{
}

DateTimeField::~DateTimeField() = default;

bool DateTimeField::set_dateTime(const QDateTime &dateTime)
{
    if (m_dateTime == dateTime)
        return false;
    m_dateTime = dateTime;
    emit dateTimeChanged(m_dateTime);
    return true;
}

#include "moc_datetimefield.cpp"
