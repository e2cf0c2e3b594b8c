#include "app/qmlregistration.h"

#include <QQmlEngine>
#include <QtQml>

#include "app/appconstants.h"
#include "maps/mapfileobject.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "search/routinginstruction.h"
#include "settings/globalsettings.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/tracklist.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "ui/translator.h"

namespace {

const char *const URI = "vordanthis.ui";
constexpr int MAJOR = 1;
constexpr int MINOR = 0;

// The engine owns the singletons it is handed and deletes them when it is destroyed;
// instance() keeps only a guarded pointer.
QObject *globalSettingsProvider(QQmlEngine *, QJSEngine *)
{
    return GlobalSettings::instance();
}

QObject *translatorProvider(QQmlEngine *, QJSEngine *)
{
    return Translator::instance();
}

template<typename T>
void uncreatable(const char *name)
{
    qmlRegisterUncreatableType<T>(URI, MAJOR, MINOR, name, QString());
}

} // namespace

void registerQmlTypes()
{
    // Creatable types.

    // Uncreatable types.
    uncreatable<MapsforgeStyleSettings>("MapsforgeStyleSettings");
    uncreatable<AppConstants>("AppConstants");
    uncreatable<MapFileObject>("MapFileObject");
    uncreatable<MapStyleObject>("MapStyleObject");
    uncreatable<GenericCategory>("GenericCategory");
    uncreatable<SortedGenericCategoryList>("SortedGenericCategoryList");
    uncreatable<AbstractWaypoint>("AbstractWaypoint");
    uncreatable<AbstractWaypointList>("AbstractWaypointList");
    uncreatable<Track>("Track");
    uncreatable<TrackWaypoint>("TrackWaypoint");
    uncreatable<TrackWaypointList>("TrackWaypointList");
    uncreatable<SortedTrackList>("SortedTrackList");
    uncreatable<TrackList>("TrackList");
    uncreatable<TrackSegment>("TrackSegment");
    uncreatable<TrackSegmentList>("TrackSegmentList");
    uncreatable<TrackDrawingIndicatorInfo>("TrackDrawingIndicatorInfo");
    // A gadget, not an object: QML sees its fields and cannot create it.
    qmlRegisterUncreatableMetaObject(TrackPoint::staticMetaObject, URI, MAJOR, MINOR, "TrackPoint", QString());
    uncreatable<AbstractOverlay>("AbstractOverlay");
    uncreatable<AbstractOverlayList>("AbstractOverlayList");
    uncreatable<BookmarkOverlay>("BookmarkOverlay");
    uncreatable<MapsforgePoiOverlay>("MapsforgePoiOverlay");

    // Singletons.
    qmlRegisterSingletonType<GlobalSettings>(URI, MAJOR, MINOR, "GlobalSettings", globalSettingsProvider);
    qmlRegisterSingletonType<Translator>(URI, MAJOR, MINOR, "Translator", translatorProvider);

    // Value types with stream operators.
    RoutingInstruction::registerMetaType();
}
