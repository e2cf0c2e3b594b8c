#pragma once

#include <QDateTime>
#include <QStringRef>

/// Reads an ISO 8601 date and time of a track file as an instant, in milliseconds since the
/// epoch. A time with "Z" is UTC, a time with an offset is converted to UTC (12:00+02:00 is
/// 10:00Z), and a time without zone designator is taken as UTC. White space around the text
/// is ignored. Fractions of a second are cut to milliseconds.
///
/// The common form (YYYY-MM-DDTHH:MM:SS, an optional fraction, an optional Z or offset) is
/// read straight from the text without allocating; every other form is read as Qt's ISO date
/// format reads it. Returns false, leaving msecs alone, when the text is no such time.
bool parseIsoInstant(const QStringRef &text, qint64 *msecs);

/// parseIsoInstant as a UTC date and time; null when the text is no such time.
QDateTime isoInstant(const QStringRef &text);
