#include "online/positionplaceholders.h"

#include <QHash>
#include <QUrl>

#include "settings/backgroundnetworkrequest.h"
#include "tracks/trackpoint.h"

namespace {

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

QString insertLiveTrackingCredentials(const QString &urlTemplate, const QString &first, const QString &second)
{
    const QString encodedFirst = QString::fromLatin1(QUrl::toPercentEncoding(first));
    const QString encodedSecond = QString::fromLatin1(QUrl::toPercentEncoding(second));
    QString url;
    url.reserve(urlTemplate.size() + encodedFirst.size() + encodedSecond.size());
    for (int i = 0; i < urlTemplate.size(); ++i) {
        const QChar c = urlTemplate.at(i);
        if (c == QLatin1Char('%') && i + 1 < urlTemplate.size()) {
            const QChar next = urlTemplate.at(i + 1);
            if (next == QLatin1Char('1') || next == QLatin1Char('2')) {
                url += next == QLatin1Char('1') ? encodedFirst : encodedSecond;
                ++i;
                continue;
            }
        }
        url += c;
    }
    return url;
}

QString fillPositionPlaceholders(const QString &url, const TrackPoint *point, const QDateTime &sendTime)
{
    if (!point)
        return url;
    const QPair<const char *, QString> values[] = {
        {"{lat}", fixed(point->latitude(), 6)},
        {"{lon}", fixed(point->longitude(), 6)},
        {"{alt}", fixed(point->altitude(), 2)},
        {"{hf}", QString::number(point->bpm)},
        {"{cad}", QString::number(point->cadence)},
        {"{pt}", QString::number(point->time.toSecsSinceEpoch())},
        {"{st}", QString::number(sendTime.toSecsSinceEpoch())},
        {"{cal}", QString::number(point->calories)},
        {"{course}", fixed(double(point->course), 2)},
        {"{dst}", fixed(double(point->distance), 2)},
        {"{speed}", fixed(double(point->speed), 2)},
        {"{power}", fixed(double(point->watt), 2)},
        {"{temp}", fixed(double(point->temperature), 2)},
        {"{lightint}", fixed(double(point->lightintensity), 2)},
        {"{hum}", fixed(double(point->humidity), 2)},
        {"{ap}", QString::number(point->airPressure)},
        {"{steps}", QString::number(point->steps)},
    };
    QString filled = url;
    for (const auto &value : values)
        filled.replace(QLatin1String(value.first), value.second);
    return filled;
}

BackgroundNetworkRequest *createPositionRequest(const QString &url, int retryCount, const QDateTime &dueTime)
{
    return new BackgroundNetworkRequest(url, retryCount, false, dueTime, BackgroundNetworkRequest::RT_Get, QByteArray(),
                                        QHash<QString, QString>());
}
