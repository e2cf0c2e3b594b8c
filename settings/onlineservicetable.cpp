#include "settings/onlineservicetable.h"

namespace {

struct Entry {
    OnlineServiceTable::Service service;
    const char *address;  // the built-in address
    const char *testPath; // the address below the test server
};

// The drinking-water service's address is a placeholder under a reserved domain until the
// program has a service to name; its key is the setting drinkingWaterApiKey.
const Entry ENTRIES[] = {
    {OnlineServiceTable::OS_DrinkingWater, "https://drinkingwater.example.org/", "/drinkingwater/"},
    {OnlineServiceTable::OS_DrinkingWaterDetails, "https://drinkingwater.example.org", "/drinkingwater"},
    {OnlineServiceTable::OS_Nominatim, "https://nominatim.openstreetmap.org/", "/nominatim/"},
    {OnlineServiceTable::OS_Osrm, "https://router.project-osrm.org", "/osrm"},
    {OnlineServiceTable::OS_MapQuest, "https://www.mapquestapi.com/directions/v2/", "/mapquest/directions/v2/"},
    {OnlineServiceTable::OS_MapQuestKeysPage, "https://developer.mapquest.com/plans", "/mapquest/plans"},
    {OnlineServiceTable::OS_MapQuestRoutePage,
     "https://developer.mapquest.com/documentation/directions-api/route/post/", "/mapquest/documentation/route"},
};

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
