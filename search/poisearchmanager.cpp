#include "search/poisearchmanager.h"

#include <QGeoRectangle>
#include <QTimer>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "search/abstractsearchproviderlist.h"
#include "search/nominatimpoisearchprovider.h"
#include "search/overlaypoisearchprovider.h"
#include "search/searchlogging.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedabstractwaypointlist.h"

namespace {

template<typename T, typename Signal>
bool assign(PoiSearchManager *manager, T &member, const T &value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(manager->*changed)(member);
    return true;
}

// The search area of a search without a box: the whole world.
const QGeoRectangle WHOLE_WORLD(QGeoCoordinate(90, -180), QGeoCoordinate(-90, 180));

} // namespace

PoiSearchManager::PoiSearchManager(OverlayManager *overlayManager, QObject *parent)
    : AbstractListManager(parent)
    , m_overlayManager(overlayManager)
    , m_providers(new SortedAbstractSearchProviderList(this))
    , m_providersSource(new AbstractSearchProviderList(this))
    , m_waypoints(new SortedAbstractWaypointList(this))
    , m_waypointsSource(new AbstractWaypointList(this))
    , m_mapPopupMenuEntries(new MenuInfoItemList(this))
{
    m_providers->setSourceModel(m_providersSource);
    m_waypoints->setSourceModel(m_waypointsSource);
    m_waypoints->set_sortType(SortedAbstractWaypointList::ST_DistanceFromLocation);

    if (m_overlayManager)
        connect(this, &PoiSearchManager::showMapsforgeCategoryEditor, m_overlayManager,
                &OverlayManager::showMapsforgeCategoryEditor);

    auto *nominatim = new NominatimPoiSearchProvider(this);
    connect(nominatim, &AbstractOnlinePoiSearchProvider::showFieldEdit, this, &AbstractManager::showFieldEdit);
    connectProvider(nominatim);
    m_onlineProviders.append(nominatim);

    // A history from an older run or an imported settings file is cut to what a search keeps.
    if (m_globalSettings) {
        boundStoredHistory();
        connect(m_globalSettings, &GlobalSettings::searchHistoryChanged, this, &PoiSearchManager::boundStoredHistory);
    }

    reloadSearchProviders();
    updateMenus();
}

PoiSearchManager::~PoiSearchManager() = default;

bool PoiSearchManager::update_providers(SortedAbstractSearchProviderList *providers)
{
    return assign(this, m_providers, providers, &PoiSearchManager::providersChanged);
}

bool PoiSearchManager::update_providersSource(AbstractSearchProviderList *providersSource)
{
    return assign(this, m_providersSource, providersSource, &PoiSearchManager::providersSourceChanged);
}

bool PoiSearchManager::update_waypoints(SortedAbstractWaypointList *waypoints)
{
    return assign(this, m_waypoints, waypoints, &PoiSearchManager::waypointsChanged);
}

bool PoiSearchManager::update_waypointsSource(AbstractWaypointList *waypointsSource)
{
    return assign(this, m_waypointsSource, waypointsSource, &PoiSearchManager::waypointsSourceChanged);
}

bool PoiSearchManager::update_referencePosition(const QGeoCoordinate &referencePosition)
{
    return assign(this, m_referencePosition, referencePosition, &PoiSearchManager::referencePositionChanged);
}

bool PoiSearchManager::update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries)
{
    return assign(this, m_mapPopupMenuEntries, mapPopupMenuEntries, &PoiSearchManager::mapPopupMenuEntriesChanged);
}

bool PoiSearchManager::set_sortedProviderIndex(int sortedProviderIndex)
{
    return assign(this, m_sortedProviderIndex, sortedProviderIndex, &PoiSearchManager::sortedProviderIndexChanged);
}

void PoiSearchManager::connectProvider(AbstractPoiSearchProvider *provider)
{
    connect(provider, &AbstractSearchProvider::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(provider, &AbstractSearchProvider::showProgressDialog, this, &AbstractManager::showProgressDialog);
    connect(provider, &AbstractPoiSearchProvider::searchFinished, this, &PoiSearchManager::handleSearchFinished);
}

void PoiSearchManager::reloadSearchProviders()
{
    // The overlay providers of the last build live on until they are deleted later, and each
    // passes on every answer of its overlay: cut them off now, so that no answer arrives twice.
    for (int i = 0; i < m_providersSource->count(); ++i) {
        AbstractSearchProvider *provider = m_providersSource->at(i);
        if (!m_onlineProviders.contains(provider))
            disconnect(provider, nullptr, this, nullptr);
    }
    m_providersSource->clear();
    m_providersSource->append(m_onlineProviders);

    QList<AbstractSearchProvider *> overlayProviders;
    if (m_overlayManager) {
        AbstractOverlayList *overlays = m_overlayManager->overlaysSource();
        for (int i = 0; i < overlays->count(); ++i) {
            AbstractOverlay *overlay = overlays->at(i);
            if (!overlay || !overlay->isSearchable())
                continue;
            auto *provider = new OverlayPoiSearchProvider(overlay);
            connect(provider, &OverlayPoiSearchProvider::showMapsforgeCategoryEditor, this,
                    &PoiSearchManager::showMapsforgeCategoryEditor);
            connectProvider(provider);
            overlayProviders.append(provider);
        }
    }
    m_providersSource->append(overlayProviders);

    const qlonglong lastId = m_globalSettings ? m_globalSettings->lastPoiSearchProviderId() : 0;
    for (int row = 0; row < m_providers->rowCount(); ++row) {
        if (m_providers->get(row)->getProviderId() == lastId) {
            set_sortedProviderIndex(row);
            break;
        }
    }
    if (m_sortedProviderIndex < 0 || (m_sortedProviderIndex >= m_providers->rowCount() && m_sortedProviderIndex != 0)) {
        m_sortedProviderIndex = 0;
        emit sortedProviderIndexChanged(0);
    }
}

void PoiSearchManager::searchAsync(const QString &pattern, AbstractSearchProvider *provider,
                                   const QGeoShape &boundingBox)
{
    m_waypointsSource->clear();
    auto *poiProvider = qobject_cast<AbstractPoiSearchProvider *>(provider);
    if (!poiProvider) {
        qCWarning(lcSearch) << "Invalid POI search provider";
        return;
    }
    const QGeoRectangle area = boundingBox.isValid() ? boundingBox.boundingGeoRectangle() : WHOLE_WORLD;

    if (m_globalSettings) {
        QStringList history = m_globalSettings->searchHistory();
        history.removeAll(pattern);
        if (history.size() > MAX_HISTORY_ENTRIES - 1)
            history.removeLast();
        history.prepend(pattern);
        m_globalSettings->set_searchHistory(history);
        m_globalSettings->set_lastSearchTerm(pattern);
        m_globalSettings->update_lastPoiSearchProviderId(poiProvider->getProviderId());
    }

    const int maxResults = m_globalSettings ? m_globalSettings->maxSearchResults() : 20;
    poiProvider->searchAsync(pattern, maxResults, area);
}

void PoiSearchManager::searchAsync(const QString &pattern, AbstractSearchProvider *provider)
{
    searchAsync(pattern, provider, QGeoShape());
}

void PoiSearchManager::handleSearchFinished(const QList<AbstractWaypoint *> &waypoints)
{
    if (!waypoints.isEmpty())
        m_waypointsSource->append(waypoints);
    m_waypointsSource->updateDistancesToLocation(m_referencePosition);
    emit searchFinished();
}

AbstractSearchProvider *PoiSearchManager::getProviderForId(qlonglong id, bool defaultOnError)
{
    for (int i = 0; i < m_providersSource->count(); ++i) {
        if (m_providersSource->at(i)->getProviderId() == id)
            return m_providersSource->at(i);
    }
    if (defaultOnError && !m_providersSource->isEmpty())
        return m_providersSource->at(0);
    return nullptr;
}

void PoiSearchManager::gotoWaypoint(AbstractWaypoint *wp)
{
    if (!wp)
        return;
    emit moveMapCenter(wp->position());
    if (m_globalSettings && !m_globalSettings->desktopWindowMode())
        emit requestAllSubViewsClose();
}

void PoiSearchManager::createPopupMenuForListEntry(AbstractWaypoint *) {}

void PoiSearchManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItem *clear =
        topMenus()->createItem(translator->strClearSearchResults(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
    connect(clear, &MenuInfoItem::triggered, m_waypointsSource, &AbstractWaypointList::clear);
}

void PoiSearchManager::createMapPopupMenuForListEntry(AbstractWaypoint *wp)
{
    m_mapPopupMenuEntries->clear();
    if (!wp)
        return;
    Translator *translator = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    const auto entry = [this](const QString &title, const QString &glyph) {
        return m_mapPopupMenuEntries->createItem(title, glyph, true, MenuInfoItem::MT_Icon);
    };
    const QPointer<AbstractWaypoint> item(wp);

    connect(entry(translator->strDetails(), symbols->fa_plus()), &MenuInfoItem::triggered, this, [this, item]() {
        if (item)
            emit showMessageDialog(Translator::instance()->strDetails(), item->name());
    });
    connect(entry(translator->strMoveMapHere(), symbols->fa_arrows()), &MenuInfoItem::triggered, this, [this, item]() {
        if (item)
            emit moveMapCenter(item->position());
    });
    connect(entry(translator->strClearSearchResults(), symbols->fa_trash()), &MenuInfoItem::triggered, this,
            [this]() { QTimer::singleShot(CLEAR_RESULTS_DELAY_MS, this, [this]() { m_waypointsSource->clear(); }); });
    if (wp->waypointType() != AbstractWaypoint::WP_Track) {
        connect(entry(translator->strAddAsBookmark(), symbols->fa_plus()), &MenuInfoItem::triggered, this,
                [this, item]() {
                    if (item && m_overlayManager)
                        m_overlayManager->addPoiAsBookmark(item);
                });
    }
    connect(entry(translator->strNavigateHere(), symbols->fa_search()), &MenuInfoItem::triggered, this, [this, item]() {
        if (item)
            emit requestNavigateTo(item->position());
    });
}

void PoiSearchManager::mapPopupMenuClosed()
{
    m_mapPopupMenuEntries->clear();
}

QStringList PoiSearchManager::boundedHistory(const QStringList &history)
{
    QStringList bounded = history.mid(0, MAX_HISTORY_ENTRIES);
    for (QString &text : bounded)
        text.truncate(MAX_HISTORY_TEXT_LENGTH);
    return bounded;
}

void PoiSearchManager::boundStoredHistory()
{
    if (m_globalSettings)
        m_globalSettings->set_searchHistory(boundedHistory(m_globalSettings->searchHistory()));
}

#include "moc_poisearchmanager.cpp"
