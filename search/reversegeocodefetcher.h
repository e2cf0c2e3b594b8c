#pragma once

#include <QByteArray>
#include <QGeoCoordinate>
#include <QObject>
#include <QString>
#include <QUrl>

class DataDownloader;

/// Names the place at a coordinate by one "reverse" request to the Nominatim service of the
/// online service table (its JSON answer's "display_name").
///
/// Life of a look-up: fetch() sends one GET, which carries the position and the program's
/// User-Agent and nothing else (no credential). The request ends with exactly one `finished`:
/// the place name, cut to MAX_NAME_LENGTH characters, or an empty text when the answer names
/// nothing, is no JSON object, is longer than MAX_REPLY_BYTES, is an HTTP or network error,
/// stalls for timeoutMs or runs longer than DEADLINE_MS. One look-up per object; a second fetch() while one runs is ignored.
/// GUI thread only.
class ReverseGeoCodeFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MAX_REPLY_BYTES = 64 * 1024;
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;
    /// How long a look-up may take in all: a place name is shown while the user waits.
    static constexpr int DEADLINE_MS = 30000;
    static constexpr int MAX_NAME_LENGTH = 500;

    explicit ReverseGeoCodeFetcher(QObject *parent = nullptr);
    ~ReverseGeoCodeFetcher() override;

    /// The inactivity time-out of the next fetch() in milliseconds.
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }

    /// Starts the look-up of the coordinate; answered by `finished`.
    void fetch(const QGeoCoordinate &coordinate);

    /// The request's address: "reverse" under the Nominatim address with the query
    /// "format=jsonv2", "lat" and "lon" (seven decimals, a point as separator).
    static QUrl requestUrl(const QGeoCoordinate &coordinate);
    /// The "display_name" of a JSON answer, cut to MAX_NAME_LENGTH characters (never in the
    /// middle of a surrogate pair); empty when the answer holds none.
    static QString placeNameFromReply(const QByteArray &reply);

signals:
    void finished(QString placeName);

private:
    DataDownloader *m_downloader = nullptr;
    int m_timeoutMs = DEFAULT_TIMEOUT_MS;
    bool m_running = false;
};
