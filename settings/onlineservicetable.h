#pragma once

#include <QString>
#include <QUrl>

/// The base addresses of the online services that the overlays, the place search, the route
/// search, live tracking, track sharing and the activity upload reach, in one place. Each address
/// is written so that its caller appends its own path: the drinking-water service, Nominatim, the
/// own server and the activity-upload service end in "/", OSRM has none, MapQuest ends in
/// "directions/v2/"; the two MapQuest pages are complete addresses. None of them is a setting;
/// the own server's services, the drinking-water service and the activity upload take theirs as
/// the default of an address setting of their own (see storedAddress). The drinking-water
/// service and the own server have no built-in address (an empty one): until the user sets
/// theirs, they ask nothing.
///
/// Tests point every service at the loopback server with setTestServer(): each address then
/// lies below a path of its own on that server (see the table in the source), so that one
/// server can answer them all. GUI thread (or set before any request starts).
class OnlineServiceTable
{
public:
    enum Service : int {
        OS_DrinkingWater = 0,     ///< the drinking-water places interface and its details pages
        OS_Nominatim = 2,         ///< the Nominatim search service
        OS_Osrm = 3,              ///< the OSRM route server
        OS_MapQuest = 4,          ///< the MapQuest directions interface, version 2
        OS_MapQuestKeysPage = 5,  ///< MapQuest's page about plans and keys
        OS_MapQuestRoutePage = 6, ///< MapQuest's documentation of the route request
        OS_Vordanthis = 7,        ///< the program's own server: live tracking and track sharing
        OS_Strava = 8,            ///< the activity-upload service: authorisation and uploads
    };

    /// How far plain http may reach in a stored address.
    enum PlainHttp : int {
        PH_LoopbackOnly = 0, ///< to this machine only (the tests' loopback server); https elsewhere
        PH_Anywhere = 1,     ///< to any host
    };

    /// The address of the service: its built-in one (empty for the services without one), or
    /// its place on the test server.
    static QString address(Service service);

    /// The word by which the program's own server recognises the program: the "accesstoken"
    /// header of the requests that carry it, unless the service's map holds another one.
    static QString vordanthisAccessToken();

    /// A base address from a service's settings map, ending in "/": stored when it is an http
    /// or https address with a host, without query or fragment and with nothing
    /// percent-encoded (the callers' templates put their own "%1" markers after it), plain
    /// http only as plainHttp allows; else builtIn (an empty stored value silently, any other
    /// with a warning that names builtIn, never the stored text). Empty when neither is usable:
    /// the service has no address.
    static QString storedAddress(const QString &stored, const QString &builtIn, PlainHttp plainHttp);

    /// Whether a text from the settings may be sent as a header value: not empty and without
    /// control characters, with which it could add headers of its own.
    static bool isUsableHeaderValue(const QString &value);

    /// Tests only: serves every address from the server (an "http://127.0.0.1:<port>" URL);
    /// an empty URL brings the built-in addresses back.
    static void setTestServer(const QUrl &server);
};
