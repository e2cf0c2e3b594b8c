#include "tracks/isoinstant.h"

namespace {

constexpr qint64 MSECS_PER_DAY = 86400000;

/// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = int(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

/// A cursor over the characters of the text; every read checks the end.
class Cursor
{
public:
    Cursor(const QChar *begin, const QChar *end)
        : m_at(begin)
        , m_end(end)
    {
    }

    bool atEnd() const { return m_at == m_end; }
    bool take(char c)
    {
        if (m_at == m_end || *m_at != QLatin1Char(c))
            return false;
        ++m_at;
        return true;
    }
    bool peekDigit() const { return m_at != m_end && m_at->unicode() >= '0' && m_at->unicode() <= '9'; }
    /// Exactly count digits into value.
    bool digits(int count, int *value)
    {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            if (!peekDigit())
                return false;
            result = result * 10 + (m_at++->unicode() - '0');
        }
        *value = result;
        return true;
    }
    /// One or more digits of a fraction, cut to milliseconds.
    bool fractionMsecs(int *msecs)
    {
        if (!peekDigit())
            return false;
        int result = 0;
        int taken = 0;
        while (peekDigit()) {
            if (taken < 3) {
                result = result * 10 + (m_at->unicode() - '0');
                ++taken;
            }
            ++m_at;
        }
        for (; taken < 3; ++taken)
            result *= 10;
        *msecs = result;
        return true;
    }

private:
    const QChar *m_at;
    const QChar *m_end;
};

/// The common form; false for anything else, which goes to Qt's parser.
bool parseCommonForm(const QStringRef &text, qint64 *msecs)
{
    Cursor in(text.constData(), text.constData() + text.size());
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!in.digits(4, &year) || !in.take('-') || !in.digits(2, &month) || !in.take('-') || !in.digits(2, &day)
        || !in.take('T') || !in.digits(2, &hour) || !in.take(':') || !in.digits(2, &minute) || !in.take(':')
        || !in.digits(2, &second))
        return false;
    if ((in.take('.') || in.take(',')) && !in.fractionMsecs(&fraction))
        return false;
    int offsetMinutes = 0;
    if (in.take('Z')) {
    } else if (!in.atEnd()) {
        const int sign = in.take('+') ? 1 : in.take('-') ? -1 : 0;
        int offsetHours = 0;
        int offsetMinute = 0;
        if (sign == 0 || !in.digits(2, &offsetHours))
            return false;
        if (in.take(':')) {
            if (!in.digits(2, &offsetMinute))
                return false;
        } else if (in.peekDigit() && !in.digits(2, &offsetMinute)) {
            return false;
        }
        if (offsetHours > 14 || offsetMinute > 59)
            return false;
        offsetMinutes = sign * (offsetHours * 60 + offsetMinute);
    }
    if (!in.atEnd() || year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23
        || minute > 59 || second > 59)
        return false;
    *msecs = daysFromCivil(year, month, day) * MSECS_PER_DAY
             + ((hour * 60 + minute - offsetMinutes) * 60 + second) * 1000LL + fraction;
    return true;
}

} // namespace

bool parseIsoInstant(const QStringRef &text, qint64 *msecs)
{
    const QStringRef trimmed = text.trimmed();
    if (parseCommonForm(trimmed, msecs))
        return true;
    const QDateTime parsed = QDateTime::fromString(trimmed.toString(), Qt::ISODate);
    if (!parsed.isValid())
        return false;
    *msecs = parsed.timeSpec() == Qt::LocalTime ? QDateTime(parsed.date(), parsed.time(), Qt::UTC).toMSecsSinceEpoch()
                                                : parsed.toMSecsSinceEpoch();
    return true;
}

QDateTime isoInstant(const QStringRef &text)
{
    qint64 msecs = 0;
    return parseIsoInstant(text, &msecs) ? QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC) : QDateTime();
}
