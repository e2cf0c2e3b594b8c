#include "app/qmlregistration.h"

#include <QQmlEngine>
#include <QtQml>

#include "app/appconstants.h"
#include "platform/location/geomap.h"
#include "platform/location/geomapcircle.h"
#include "platform/location/geomapitembase.h"
#include "platform/location/geomapitemview.h"
#include "platform/location/geomapplugin.h"
#include "platform/location/geomappolyline.h"
#include "platform/location/geomapquickitem.h"
#include "settings/globalsettings.h"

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
    uncreatable<AppConstants>("AppConstants");

    // Singletons.
    qmlRegisterSingletonType<GlobalSettings>(URI, MAJOR, MINOR, "GlobalSettings", globalSettingsProvider);

    // Value types with stream operators.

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
