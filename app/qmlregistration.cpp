#include "app/qmlregistration.h"

#include <QQmlEngine>
#include <QtQml>

#include "app/abstractlistmanager.h"
#include "app/abstractmanager.h"
#include "app/appconstants.h"
#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "maps/mapmanager.h"
#include "maps/stylemanager.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"
#include "online/livetrackingmanager.h"
#include "platform/location/geomap.h"
#include "platform/location/geomapcircle.h"
#include "platform/location/geomapitembase.h"
#include "platform/location/geomapitemview.h"
#include "platform/location/geomapplugin.h"
#include "platform/location/geomappolyline.h"
#include "platform/location/geomapquickitem.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/point3d.h"
#include "settings/units/unithandler.h"
#include "tracks/categorymanager.h"
#include "tracks/sensormanager.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackmanager.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/colormanager.h"
#include "ui/colorobject.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/iconpickerobject.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/pixelsizerectangle.h"
#include "ui/sortedgenericfieldlist.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"
#include "waypoints/overlaymanager.h"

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

QObject *unitHandlerProvider(QQmlEngine *, QJSEngine *)
{
    return UnitHandler::instance();
}

template<typename T>
void creatable(const char *name)
{
    qmlRegisterType<T>(URI, MAJOR, MINOR, name);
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
    creatable<AppManager>("AppManager");
    creatable<FontAwesomeSymbols>("FontAwesomeSymbols");
    creatable<ColorManager>("ColorManager");
    creatable<SortedGenericFieldList>("SortedGenericFieldList");
    creatable<PixelSizeRectangle>("PixelSizeRectangle");

    // Uncreatable types.
    uncreatable<AppConstants>("AppConstants");
    uncreatable<MenuInfoItem>("MenuInfoItem");
    uncreatable<MenuInfoItemList>("MenuInfoItemList");
    uncreatable<MapManager>("MapManager");
    uncreatable<AbstractManager>("AbstractManager");
    uncreatable<AbstractListManager>("AbstractListManager");
    uncreatable<FilePickerObject>("FilePickerObject");
    uncreatable<QuestionObject>("QuestionObject");
    uncreatable<ProgressObject>("ProgressObject");
    uncreatable<StyleManager>("StyleManager");
    uncreatable<GenericField>("GenericField");
    uncreatable<GenericFieldList>("GenericFieldList");
    uncreatable<KeyValueItem>("KeyValueItem");
    uncreatable<KeyValueItemList>("KeyValueItemList");
    uncreatable<SortedKeyValueItemList>("SortedKeyValueItemList");
    uncreatable<ListSelectionObject>("ListSelectionObject");
    uncreatable<TrackManager>("TrackManager");
    uncreatable<CategoryManager>("CategoryManager");
    uncreatable<IconPickerObject>("IconPickerObject");
    uncreatable<MediaEntry>("MediaEntry");
    uncreatable<MediaEntryList>("MediaEntryList");
    uncreatable<SortedMediaEntryList>("SortedMediaEntryList");
    uncreatable<TrackCategoryManager>("TrackCategoryManager");
    uncreatable<WaypointCategoryManager>("WaypointCategoryManager");
    uncreatable<ColorObject>("ColorObject");
    uncreatable<TextInputObject>("TextInputObject");
    uncreatable<SensorManager>("SensorManager");
    uncreatable<OverlayManager>("OverlayManager");
    uncreatable<PoiSearchManager>("PoiSearchManager");
    uncreatable<RouteSearchManager>("RouteSearchManager");
    uncreatable<LiveTrackingManager>("LiveTrackingManager");
    // CoordinateProjection closes the table of uncreatable types.
    uncreatable<CoordinateProjection>("CoordinateProjection");

    // Singletons.
    qmlRegisterSingletonType<GlobalSettings>(URI, MAJOR, MINOR, "GlobalSettings", globalSettingsProvider);
    qmlRegisterSingletonType<Translator>(URI, MAJOR, MINOR, "Translator", translatorProvider);
    qmlRegisterSingletonType<UnitHandler>(URI, MAJOR, MINOR, "UnitHandler", unitHandlerProvider);

    // Value types with stream operators.

    qRegisterMetaType<Point3D>("Point3D");

    // Map view layer (platform/location): the map item, its plugin declaration and the
    // map children that the track lines, waypoints, overlays and clusters build on.
    // They stand in for a platform QML module and are not part of the table above.
    qmlRegisterType<GeoMapPlugin>(URI, MAJOR, MINOR, "GeoMapPlugin");
    qmlRegisterType<GeoMap>(URI, MAJOR, MINOR, "GeoMap");
    qmlRegisterType<GeoMapQuickItem>(URI, MAJOR, MINOR, "GeoMapQuickItem");
    qmlRegisterType<GeoMapPolyline>(URI, MAJOR, MINOR, "GeoMapPolyline");
    qmlRegisterType<GeoMapCircle>(URI, MAJOR, MINOR, "GeoMapCircle");
    qmlRegisterType<GeoMapItemView>(URI, MAJOR, MINOR, "GeoMapItemView");
    uncreatable<GeoMapItemBase>("GeoMapItemBase");
}
