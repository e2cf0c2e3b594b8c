#pragma once

#include <QDateTime>
#include <QString>

class BackgroundNetworkRequest;
class TrackPoint;

// The sending URL of a live-tracking service: a template with "%1" and "%2" for the service's
// two credentials and the position placeholders "{lat}", "{lon}", "{alt}", "{hf}", "{cad}",
// "{pt}", "{st}", "{cal}", "{course}", "{dst}", "{speed}", "{power}", "{temp}", "{lightint}",
// "{hum}", "{ap}" and "{steps}". The point's values go in as the point holds them, with "." as
// the decimal point whatever the user's locale.

/// The template with "%1" replaced by the first credential and "%2" by the second, both in one
/// pass over the template (a credential is never scanned for markers). Each credential is
/// percent-encoded as a query value first (only A-Z, a-z, 0-9, "-", ".", "_" and "~" stay), so
/// "&", "=", "#", "+" or a blank in a PIN reach the server as part of the value instead of
/// changing the query; the server decodes exactly what the user typed.
QString insertLiveTrackingCredentials(const QString &urlTemplate, const QString &first, const QString &second);

/// The URL with every position placeholder replaced, in the order listed above, by the point's
/// value: "{lat}" and "{lon}" with 6 decimals, "{alt}" (NaN without altitude), "{course}",
/// "{dst}", "{speed}", "{power}", "{temp}", "{lightint}" and "{hum}" with 2 decimals, the
/// integers as they are, "{pt}" the point's time and "{st}" sendTime in whole seconds since
/// the epoch. All values are read during the call; the point may go right after it.
QString fillPositionPlaceholders(const QString &url, const TrackPoint *point,
                                 const QDateTime &sendTime = QDateTime::currentDateTimeUtc());

/// The background request of one position: a GET of url, due at dueTime, with retryCount
/// attempts, no body, no headers and no result signal. The caller hands it to the
/// BackgroundNetworkProcessor, which owns it from then on.
BackgroundNetworkRequest *createPositionRequest(const QString &url, int retryCount, const QDateTime &dueTime);
