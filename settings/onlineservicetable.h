#pragma once

#include <QString>
#include <QUrl>

/// The base addresses of the online services that the overlays, the place search and the
/// route search reach, in one place. Each address is written so that its caller appends its
/// own path: the drinking-water service and Nominatim end in "/", the drinking-water details
/// host and OSRM have none, MapQuest ends in "directions/v2/"; the two MapQuest pages are
/// complete addresses. None of them is a setting.
///
/// Tests point every service at the loopback server with setTestServer(): each address then
/// lies below a path of its own on that server (see the table in the source), so that one
/// server can answer them all. GUI thread (or set before any request starts).
class OnlineServiceTable
{
public:
    enum Service : int {
        OS_DrinkingWater = 0,        ///< the drinking-water places interface
        OS_DrinkingWaterDetails = 1, ///< the host of the drinking-water details pages
        OS_Nominatim = 2,            ///< the Nominatim search service
        OS_Osrm = 3,                 ///< the OSRM route server
        OS_MapQuest = 4,             ///< the MapQuest directions interface, version 2
        OS_MapQuestKeysPage = 5,     ///< MapQuest's page about plans and keys
        OS_MapQuestRoutePage = 6,    ///< MapQuest's documentation of the route request
    };

    /// The address of the service: its built-in one, or its place on the test server.
    static QString address(Service service);

    /// Tests only: serves every address from the server (an "http://127.0.0.1:<port>" URL);
    /// an empty URL brings the built-in addresses back.
    static void setTestServer(const QUrl &server);
};
