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
#include "elevation/abstractelevationdataprovider.h"
#include "elevation/custommapitemview.h"
#include "elevation/custommappolyline.h"
#include "elevation/extendedmappolyline.h"
#include "elevation/reliefcolorentry.h"
#include "elevation/reliefobject.h"
#include "elevation/reliefobjectlist.h"
#include "maps/internalmapdownloadmanager.h"
#include "maps/mapdownloaditem.h"
#include "maps/mapfileobject.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapsforgestylesettingsentry.h"
#include "maps/mapsforgestylesettingslayerentry.h"
#include "maps/mapsforgestylesettingslayerentrylist.h"
#include "maps/mapsforgestylesettingslist.h"
#include "maps/mapstyleobject.h"
#include "maps/sortedmapfileobjectlist.h"
#include "maps/sortedmapsforgestylesettingslayerentrylist.h"
#include "maps/sortedmapstyleobjectlist.h"
#include "maps/stylelayerselectionobject.h"
#include "maps/stylemanager.h"
#include "media/audiorecorder.h"
#include "media/altitudeprofilemanager.h"
#include "media/audiorecorderobject.h"
#include "media/charthelperobject.h"
#include "media/chartmanager.h"
#include "media/fileitem.h"
#include "media/fileitemlist.h"
#include "media/filemanager.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/mediamanager.h"
#include "media/mediamanagerobject.h"
#include "media/sortedmediaentrylist.h"
#include "media/statshelperobject.h"
#include "media/statsmanager.h"
#include "online/abstractlivetrackingservice.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/customlivetrackingservice.h"
#include "online/livetrackingmanager.h"
#include "online/livetrackinguser.h"
#include "online/livetrackinguserlist.h"
#include "online/sortedabstractlivetrackingservicelist.h"
#include "online/sortedlivetrackinguserlist.h"
#include "online/wifiuploader.h"
#include "platform/location/geomap.h"
#include "platform/location/geomapcircle.h"
#include "platform/location/geomapitembase.h"
#include "platform/location/geomapitemview.h"
#include "platform/location/geomapplugin.h"
#include "platform/location/geomappolyline.h"
#include "platform/location/geomapquickitem.h"
#include "search/abstractonlineroutesearchprovider.h"
#include "search/abstractpoisearchprovider.h"
#include "search/abstractreversegeocodeprovider.h"
#include "search/abstractroutingprovider.h"
#include "search/abstractsearchprovider.h"
#include "search/abstractsearchproviderlist.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "search/reversegeocoderesult.h"
#include "search/reversegeocoderesultlist.h"
#include "search/routinginstruction.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "search/sortedreversegeocoderesultlist.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/point3d.h"
#include "settings/units/unithandler.h"
#include "tracks/abstractsensorsource.h"
#include "tracks/abstractsensorsourcelist.h"
#include "tracks/categorymanager.h"
#include "tracks/genericcategory.h"
#include "tracks/sensormanager.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackdirectionindicator.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicator.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistmodelwrapper.h"
#include "tracks/trackpointlistobject.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/tripcomputer.h"
#include "tracks/tripcomputerkeyvalueitem.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/colormanager.h"
#include "ui/colorobject.h"
#include "ui/compassneedle.h"
#include "ui/useridlewatcher.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/iconmanager.h"
#include "ui/iconpickerobject.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/pixelsizerectangle.h"
#include "ui/sortedgenericfieldlist.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"
#include "waypoints/abstractcomplexwaypointmanager.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/sortedabstractoverlaylist.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/mapsforgepoicategory.h"
#include "waypoints/mapsforgepoicategorylist.h"
#include "waypoints/mapsforgepoimanager.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/overlayclusterlist.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/sortedgenericfolderlist.h"
#include "waypoints/sortedmapsforgepoicategorylist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"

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
    creatable<IconManager>("IconManager");
    creatable<ColorManager>("ColorManager");
    creatable<FileManager>("FileManager");
    creatable<WifiUploader>("WifiUploader");
    creatable<TrackWaypointManager>("TrackWaypointManager");
    creatable<MediaManager>("MediaManager");
    creatable<AudioRecorder>("AudioRecorder");
    creatable<ChartManager>("ChartManager");
    creatable<StatsManager>("StatsManager");
    creatable<AltitudeProfileManager>("AltitudeProfileManager");
    creatable<SortedGenericFieldList>("SortedGenericFieldList");
    creatable<InternalMapDownloadManager>("InternalMapDownloadManager");
    creatable<BookmarkManager>("BookmarkManager");
    creatable<MapsforgePoiManager>("MapsforgePoiManager");
    creatable<TripComputer>("TripComputer");
    creatable<CustomMapPolyline>("CustomMapPolyline");
    creatable<CustomMapItemView>("CustomMapItemView");
    creatable<ExtendedMapPolyline>("ExtendedMapPolyline");
    creatable<PixelSizeRectangle>("PixelSizeRectangle");
    creatable<CompassNeedle>("CompassNeedle");
    creatable<UserIdleWatcher>("UserIdleWatcher");

    // Uncreatable types.
    uncreatable<MapsforgeStyleSettings>("MapsforgeStyleSettings");
    uncreatable<MapsforgeStyleSettingsEntry>("MapsforgeStyleSettingsEntry");
    uncreatable<MapsforgeStyleSettingsList>("MapsforgeStyleSettingsList");
    uncreatable<MapsforgeStyleSettingsLayerEntry>("MapsforgeStyleSettingsLayerEntry");
    uncreatable<MapsforgeStyleSettingsLayerEntryList>("MapsforgeStyleSettingsLayerEntryList");
    uncreatable<SortedMapsforgeStyleSettingsLayerEntryList>("SortedMapsforgeStyleSettingsLayerEntryList");
    uncreatable<AppConstants>("AppConstants");
    uncreatable<MenuInfoItem>("MenuInfoItem");
    uncreatable<MenuInfoItemList>("MenuInfoItemList");
    uncreatable<MapManager>("MapManager");
    uncreatable<MapFileObject>("MapFileObject");
    uncreatable<SortedMapFileObjectList>("SortedMapFileObjectList");
    uncreatable<MapStyleObject>("MapStyleObject");
    uncreatable<SortedMapStyleObjectList>("SortedMapStyleObjectList");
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
    uncreatable<StyleLayerSelectionObject>("StyleLayerSelectionObject");
    uncreatable<TrackManager>("TrackManager");
    uncreatable<GenericCategory>("GenericCategory");
    uncreatable<SortedGenericCategoryList>("SortedGenericCategoryList");
    uncreatable<CategoryManager>("CategoryManager");
    uncreatable<IconPickerObject>("IconPickerObject");
    uncreatable<MediaEntry>("MediaEntry");
    uncreatable<MediaEntryList>("MediaEntryList");
    uncreatable<SortedMediaEntryList>("SortedMediaEntryList");
    uncreatable<AbstractWaypoint>("AbstractWaypoint");
    uncreatable<AbstractWaypointList>("AbstractWaypointList");
    uncreatable<SortedAbstractWaypointList>("SortedAbstractWaypointList");
    uncreatable<Track>("Track");
    uncreatable<TrackWaypoint>("TrackWaypoint");
    uncreatable<TrackWaypointList>("TrackWaypointList");
    uncreatable<TrackCategoryManager>("TrackCategoryManager");
    uncreatable<WaypointCategoryManager>("WaypointCategoryManager");
    uncreatable<ColorObject>("ColorObject");
    uncreatable<SortedTrackList>("SortedTrackList");
    uncreatable<TrackList>("TrackList");
    uncreatable<TrackSegment>("TrackSegment");
    uncreatable<TrackSegmentList>("TrackSegmentList");
    uncreatable<TrackDrawingIndicatorInfo>("TrackDrawingIndicatorInfo");
    uncreatable<TextInputObject>("TextInputObject");
    // A gadget, not an object: QML sees its fields and cannot create it.
    qmlRegisterUncreatableMetaObject(TrackPoint::staticMetaObject, URI, MAJOR, MINOR, "TrackPoint", QString());
    uncreatable<TrackPointListModelWrapper>("TrackPointListModelWrapper");
    uncreatable<TrackPointListObject>("TrackPointListObject");
    uncreatable<AbstractSensorSource>("AbstractSensorSource");
    uncreatable<AbstractSensorSourceList>("AbstractSensorSourceList");
    uncreatable<SensorManager>("SensorManager");
    uncreatable<FileItem>("FileItem");
    uncreatable<FileItemList>("FileItemList");
    uncreatable<MediaManagerObject>("MediaManagerObject");
    uncreatable<AudioRecorderObject>("AudioRecorderObject");
    uncreatable<ChartHelperObject>("ChartHelperObject");
    uncreatable<StatsHelperObject>("StatsHelperObject");
    uncreatable<AbstractElevationDataProvider>("AbstractElevationDataProvider");
    uncreatable<MapDownloadItem>("MapDownloadItem");
    uncreatable<OverlayManager>("OverlayManager");
    uncreatable<AbstractOverlay>("AbstractOverlay");
    uncreatable<AbstractOverlayList>("AbstractOverlayList");
    uncreatable<SortedAbstractOverlayList>("SortedAbstractOverlayList");
    uncreatable<AbstractComplexWaypointManager>("AbstractComplexWaypointManager");
    uncreatable<BookmarkOverlay>("BookmarkOverlay");
    uncreatable<MapsforgePoiOverlay>("MapsforgePoiOverlay");
    uncreatable<MapsforgePoiCategory>("MapsforgePoiCategory");
    uncreatable<MapsforgePoiCategoryList>("MapsforgePoiCategoryList");
    uncreatable<SortedMapsforgePoiCategoryList>("SortedMapsforgePoiCategoryList");
    uncreatable<MapsforgePoiWaypoint>("MapsforgePoiWaypoint");
    uncreatable<AbstractPoiSearchProvider>("AbstractPoiSearchProvider");
    uncreatable<PoiSearchManager>("PoiSearchManager");
    uncreatable<SortedAbstractSearchProviderList>("SortedAbstractSearchProviderList");
    uncreatable<AbstractSearchProviderList>("AbstractSearchProviderList");
    uncreatable<AbstractSearchProvider>("AbstractSearchProvider");
    uncreatable<RouteSearchManager>("RouteSearchManager");
    uncreatable<AbstractOnlineRouteSearchProvider>("AbstractOnlineRouteSearchProvider");
    uncreatable<TripComputerKeyValueItem>("TripComputerKeyValueItem");
    uncreatable<AbstractLiveTrackingService>("AbstractLiveTrackingService");
    uncreatable<AbstractLiveTrackingServiceList>("AbstractLiveTrackingServiceList");
    uncreatable<SortedAbstractLiveTrackingServiceList>("SortedAbstractLiveTrackingServiceList");
    uncreatable<LiveTrackingUser>("LiveTrackingUser");
    uncreatable<LiveTrackingUserList>("LiveTrackingUserList");
    uncreatable<SortedLiveTrackingUserList>("SortedLiveTrackingUserList");
    uncreatable<CustomLiveTrackingService>("CustomLiveTrackingService");
    uncreatable<LiveTrackingManager>("LiveTrackingManager");
    uncreatable<TrackDirectionIndicator>("TrackDirectionIndicator");
    uncreatable<TrackDirectionIndicatorModel>("TrackDirectionIndicatorModel");
    qmlRegisterUncreatableMetaObject(ReliefColorEntry::staticMetaObject, URI, MAJOR, MINOR, "ReliefColorEntry",
                                     QString());
    uncreatable<ReliefObject>("ReliefObject");
    uncreatable<ReliefObjectList>("ReliefObjectList");
    uncreatable<GenericFolder>("GenericFolder");
    uncreatable<SortedGenericFolderList>("SortedGenericFolderList");
    uncreatable<GenericFolderManager>("GenericFolderManager");
    uncreatable<TrackDistanceIndicator>("TrackDistanceIndicator");
    uncreatable<TrackDistanceIndicatorModel>("TrackDistanceIndicatorModel");
    uncreatable<AbstractRoutingProvider>("AbstractRoutingProvider");
    uncreatable<OverlayCluster>("OverlayCluster");
    uncreatable<OverlayClusterList>("OverlayClusterList");
    uncreatable<AbstractReverseGeoCodeProvider>("AbstractReverseGeoCodeProvider");
    uncreatable<ReverseGeoCodeResult>("ReverseGeoCodeResult");
    uncreatable<ReverseGeoCodeResultList>("ReverseGeoCodeResultList");
    uncreatable<SortedReverseGeoCodeResultList>("SortedReverseGeoCodeResultList");
    // CoordinateProjection closes the table of uncreatable types.
    uncreatable<CoordinateProjection>("CoordinateProjection");

    // Singletons.
    qmlRegisterSingletonType<GlobalSettings>(URI, MAJOR, MINOR, "GlobalSettings", globalSettingsProvider);
    qmlRegisterSingletonType<Translator>(URI, MAJOR, MINOR, "Translator", translatorProvider);
    qmlRegisterSingletonType<UnitHandler>(URI, MAJOR, MINOR, "UnitHandler", unitHandlerProvider);

    // Value types with stream operators.
    GroundSpeakCachePoint::registerMetaType();
    ReliefColorEntry::registerMetaType();
    RoutingInstruction::registerMetaType();

    qRegisterMetaType<Point3D>("Point3D");
    qRegisterMetaType<QSharedPointer<MFXmlRenderThemeStyleLayer>>();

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
