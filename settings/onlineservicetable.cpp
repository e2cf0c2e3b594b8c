#include "settings/onlineservicetable.h"

#include <QHostAddress>

#include "genericonlinemap/settingslogging.h"

namespace {

struct Entry {
    OnlineServiceTable::Service service;
    const char *address;  // the built-in address
    const char *testPath; // the address below the test server
};

// The drinking-water service and the own server have no built-in address: the user sets it
// (the setting drinkingWaterUrl, the own server's "vd_host"); the drinking-water key is the
// setting drinkingWaterApiKey.
const Entry ENTRIES[] = {
    {OnlineServiceTable::OS_DrinkingWater, "", "/drinkingwater/"},
    {OnlineServiceTable::OS_Nominatim, "https://nominatim.openstreetmap.org/", "/nominatim/"},
    {OnlineServiceTable::OS_Osrm, "https://router.project-osrm.org", "/osrm"},
    {OnlineServiceTable::OS_MapQuest, "https://www.mapquestapi.com/directions/v2/", "/mapquest/directions/v2/"},
    {OnlineServiceTable::OS_MapQuestKeysPage, "https://developer.mapquest.com/plans", "/mapquest/plans"},
    {OnlineServiceTable::OS_MapQuestRoutePage,
     "https://developer.mapquest.com/documentation/directions-api/route/post/", "/mapquest/documentation/route"},
    {OnlineServiceTable::OS_Vordanthis, "", "/vordanthis/"},
    {OnlineServiceTable::OS_Strava, "https://www.strava.com/", "/strava/"},
};

const char VORDANTHIS_ACCESS_TOKEN[] = "Vordanthis";

bool isLoopback(const QString &host)
{
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString &testServer()
{
    static QString server;
    return server;
}

} // namespace

QString OnlineServiceTable::address(Service service)
{
    for (const Entry &entry : ENTRIES) {
        if (entry.service != service)
            continue;
        const QString &server = testServer();
        return server.isEmpty() ? QString::fromLatin1(entry.address) : server + QLatin1String(entry.testPath);
    }
    return QString();
}

void OnlineServiceTable::setTestServer(const QUrl &server)
{
    QString root = server.toString();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    testServer() = root;
}

QString OnlineServiceTable::vordanthisAccessToken()
{
    return QString::fromLatin1(VORDANTHIS_ACCESS_TOKEN);
}

QString OnlineServiceTable::storedAddress(const QString &stored, const QString &builtIn, PlainHttp plainHttp)
{
    QString address = builtIn;
    if (!stored.isEmpty()) {
        const QUrl url(stored, QUrl::StrictMode);
        const bool https = url.scheme() == QLatin1String("https");
        const bool http = url.scheme() == QLatin1String("http") && (plainHttp == PH_Anywhere || isLoopback(url.host()));
        if (url.isValid() && (https || http) && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment()
            && !url.toString(QUrl::FullyEncoded).contains(QLatin1Char('%'))) {
            address = url.toString(QUrl::FullyEncoded);
        } else if (builtIn.isEmpty()) {
            qCWarning(lcSettings).nospace().noquote() << "Unusable service address in the settings, using none";
        } else {
            qCWarning(lcSettings).nospace().noquote()
                << "Unusable service address in the settings, using " << builtIn << " instead";
        }
    }
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

bool OnlineServiceTable::isUsableHeaderValue(const QString &value)
{
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return !value.isEmpty();
}
