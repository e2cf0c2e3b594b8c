#include "search/routesearchmanager.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/textinputobject.h"
#include "search/abstractsearchproviderlist.h"
#include "search/mapquestroutesearchprovider.h"
#include "search/osrmroutesearchprovider.h"
#include "search/routesearchmarker.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "ui/comboboxfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"

namespace {

template<typename T, typename Signal>
bool assign(RouteSearchManager *manager, T &member, const T &value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(manager->*changed)(member);
    return true;
}

// The length of a path in whole metres: the distances between consecutive coordinates, summed
// and truncated.
int pathLengthMeters(const QGeoPath &path)
{
    const QList<QGeoCoordinate> coordinates = path.path();
    double length = 0;
    for (int i = 1; i < coordinates.size(); ++i)
        length += coordinates.at(i - 1).distanceTo(coordinates.at(i));
    return int(length);
}

} // namespace

RouteSearchManager::RouteSearchManager(QObject *parent)
    : AbstractManager(parent)
    , m_waypoints(new AbstractWaypointList(this))
    , m_mapPopupMenuEntries(new MenuInfoItemList(this))
    , m_providersSource(new AbstractSearchProviderList(this))
    , m_providers(new SortedAbstractSearchProviderList(this))
{
    m_providers->setSourceModel(m_providersSource);
    connect(this, &RouteSearchManager::isRouteSearchActiveChanged, this,
            &RouteSearchManager::handleRouteSearchActiveChanged);
    updateMenus();
}

RouteSearchManager::~RouteSearchManager() = default;

bool RouteSearchManager::update_isRouteSearchActive(bool isRouteSearchActive)
{
    return assign(this, m_isRouteSearchActive, isRouteSearchActive, &RouteSearchManager::isRouteSearchActiveChanged);
}

bool RouteSearchManager::set_referencePosition(const QGeoCoordinate &referencePosition)
{
    return assign(this, m_referencePosition, referencePosition, &RouteSearchManager::referencePositionChanged);
}

bool RouteSearchManager::update_routePath(const QGeoPath &routePath)
{
    return assign(this, m_routePath, routePath, &RouteSearchManager::routePathChanged);
}

bool RouteSearchManager::update_waypoints(AbstractWaypointList *waypoints)
{
    return assign(this, m_waypoints, waypoints, &RouteSearchManager::waypointsChanged);
}

bool RouteSearchManager::update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries)
{
    return assign(this, m_mapPopupMenuEntries, mapPopupMenuEntries, &RouteSearchManager::mapPopupMenuEntriesChanged);
}

bool RouteSearchManager::update_routeAvailable(bool routeAvailable)
{
    return assign(this, m_routeAvailable, routeAvailable, &RouteSearchManager::routeAvailableChanged);
}

bool RouteSearchManager::update_providers(SortedAbstractSearchProviderList *providers)
{
    return assign(this, m_providers, providers, &RouteSearchManager::providersChanged);
}

bool RouteSearchManager::update_providersSource(AbstractSearchProviderList *providersSource)
{
    return assign(this, m_providersSource, providersSource, &RouteSearchManager::providersSourceChanged);
}

bool RouteSearchManager::set_sortedProviderIndex(int sortedProviderIndex)
{
    return assign(this, m_sortedProviderIndex, sortedProviderIndex, &RouteSearchManager::sortedProviderIndexChanged);
}

void RouteSearchManager::startRouteSearch(const QGeoCoordinate &start, const QGeoCoordinate &destination)
{
    update_isRouteSearchActive(false);
    addRouteMarker(start);
    addRouteMarker(destination);
    update_isRouteSearchActive(true);
}

void RouteSearchManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *menus = topMenus();
    const auto entry = [menus](const QString &title, const QString &glyph, bool visible) {
        return menus->createItem(title, glyph, visible, MenuInfoItem::MT_Icon);
    };
    MenuInfoItem *add = entry(translator->strAdd(), symbols->fa_plus(), true);
    MenuInfoItem *remove = entry(translator->strDelete(), symbols->fa_minus(), false);
    MenuInfoItem *search = entry(translator->strSearchRoute(), symbols->fa_search(), false);
    MenuInfoItem *options = entry(translator->strOptions(), symbols->fa_cogs(), true);
    MenuInfoItem *cancel = entry(translator->strCancel(), symbols->fa_trash(), true);
    MenuInfoItem *ok = entry(translator->strOk(), symbols->fa_check(), false);

    connect(add, &MenuInfoItem::triggered, this, [this]() { addRouteMarker(m_referencePosition); });
    connect(remove, &MenuInfoItem::triggered, this, &RouteSearchManager::removeLastRouteMarker);
    connect(search, &MenuInfoItem::triggered, this, &RouteSearchManager::startSearch);
    connect(options, &MenuInfoItem::triggered, this, &RouteSearchManager::showRouteOptions);
    connect(cancel, &MenuInfoItem::triggered, this, [this]() { update_isRouteSearchActive(false); });
    connect(ok, &MenuInfoItem::triggered, this, &RouteSearchManager::acceptRoute);

    connect(m_waypoints, &QQmlObjectListModelBase::countChanged, this, [this, remove, search]() {
        const int count = m_waypoints->count();
        remove->update_visible(count >= 1);
        search->update_visible(count >= 2);
    });
    connect(this, &RouteSearchManager::routeAvailableChanged, ok, &MenuInfoItem::update_visible);
}

void RouteSearchManager::handleRouteSearchActiveChanged(bool active)
{
    if (active) {
        if (!m_providersLoaded)
            loadRouteSearchProviders();
        if (m_waypoints->isEmpty()) {
            m_routePath.addCoordinate(m_referencePosition);
            m_waypoints->append(new RouteSearchMarker(m_referencePosition));
        }
        return;
    }
    m_routePath = QGeoPath();
    m_waypoints->clear();
    update_routeAvailable(false);
}

void RouteSearchManager::loadRouteSearchProviders()
{
    m_providersLoaded = true;
    auto *osrm = new OsrmRouteSearchProvider();
    connectProvider(osrm);
    m_providersSource->append(osrm);
    auto *mapQuest = new MapQuestRouteSearchProvider();
    connectProvider(mapQuest);
    m_providersSource->append(mapQuest);

    const qlonglong storedId = m_globalSettings ? m_globalSettings->lastRouteSearchProviderId() : 0;
    for (int row = 0; row < m_providers->rowCount(); ++row) {
        if (m_providers->get(row)->getProviderId() == storedId) {
            set_sortedProviderIndex(row);
            break;
        }
    }
    if (providerAt(m_sortedProviderIndex))
        return;
    set_sortedProviderIndex(m_providers->indexOf(mapQuest));
    storeProviderId(mapQuest->getProviderId());
}

void RouteSearchManager::connectProvider(AbstractOnlineRouteSearchProvider *provider)
{
    connect(provider, &AbstractOnlineRouteSearchProvider::showFieldEdit, this, &AbstractManager::showFieldEdit);
    connect(provider, &AbstractSearchProvider::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(provider, &AbstractSearchProvider::showProgressDialog, this, &AbstractManager::showProgressDialog);
    connect(provider, &AbstractOnlineRouteSearchProvider::searchFinished, this,
            &RouteSearchManager::handleSearchFinished);
}

AbstractOnlineRouteSearchProvider *RouteSearchManager::providerAt(int sortedRow) const
{
    return qobject_cast<AbstractOnlineRouteSearchProvider *>(m_providers->get(sortedRow));
}

void RouteSearchManager::storeProviderId(qlonglong id)
{
    if (m_globalSettings)
        m_globalSettings->update_lastRouteSearchProviderId(id);
}

void RouteSearchManager::rebuildRoutePath()
{
    QGeoPath path;
    for (AbstractWaypoint *wp : markers())
        path.addCoordinate(wp->position());
    m_routePath = path;
    emit routePathChanged(m_routePath);
    update_routeAvailable(false);
}

void RouteSearchManager::discardShownRoute()
{
    if (m_routeAvailable)
        rebuildRoutePath();
}

void RouteSearchManager::addRouteMarker(const QGeoCoordinate &position)
{
    discardShownRoute();
    m_routePath.addCoordinate(position);
    emit routePathChanged(m_routePath);
    m_waypoints->append(new RouteSearchMarker(position));
}

void RouteSearchManager::removeLastRouteMarker()
{
    discardShownRoute();
    if (m_waypoints->isEmpty())
        return;
    removeRouteMarker(m_waypoints->at(m_waypoints->count() - 1));
}

void RouteSearchManager::removeRouteMarker(AbstractWaypoint *wp)
{
    discardShownRoute();
    const int index = m_waypoints->indexOf(wp);
    if (index < 0)
        return;
    if (index < m_routePath.size())
        m_routePath.removeCoordinate(index);
    emit routePathChanged(m_routePath);
    m_waypoints->remove(index);
}

QList<AbstractWaypoint *> RouteSearchManager::markers() const
{
    QList<AbstractWaypoint *> list;
    for (int i = 0; i < m_waypoints->count(); ++i)
        list << m_waypoints->at(i);
    return list;
}

void RouteSearchManager::updateWaypointPosition(AbstractWaypoint *wp, const QGeoCoordinate &position)
{
    discardShownRoute();
    const int index = m_waypoints->indexOf(wp);
    if (index >= 0 && index < m_routePath.size())
        m_routePath.replaceCoordinate(index, position);
    emit routePathChanged(m_routePath);
    if (wp)
        wp->update_position(position);
}

void RouteSearchManager::createMapPopupMenuForListEntry(AbstractWaypoint *wp)
{
    m_mapPopupMenuEntries->clear();
    MenuInfoItem *remove = m_mapPopupMenuEntries->createItem(
        Translator::instance()->strDelete(), FontAwesomeSymbols::instance()->fa_trash(), true, MenuInfoItem::MT_Icon);
    const QPointer<AbstractWaypoint> marker(wp);
    connect(remove, &MenuInfoItem::triggered, this, [this, marker]() {
        if (marker)
            removeRouteMarker(marker);
    });
}

void RouteSearchManager::mapPopupMenuClosed()
{
    m_mapPopupMenuEntries->clear();
}

void RouteSearchManager::startSearch()
{
    rebuildRoutePath();
    AbstractOnlineRouteSearchProvider *provider = providerAt(m_sortedProviderIndex);
    if (!provider)
        return;
    storeProviderId(provider->getProviderId());
    provider->searchAsync(markers());
}

void RouteSearchManager::handleSearchFinished(const QGeoPath &path, const QList<RoutingInstruction> &instructions)
{
    if (path.size() == 0)
        return;
    const int length = pathLengthMeters(path);
    emit showToast(UnitHandler::instance()->getScaleTextFromMeters(length), false, ROUTE_LENGTH_TOAST_MS);
    m_routePath = path;
    m_instructions = instructions;
    emit routePathChanged(m_routePath);
    update_routeAvailable(true);
}

void RouteSearchManager::acceptRoute()
{
    Translator *texts = Translator::instance();
    auto *input = new TextInputObject(texts->strRoute(), texts->strName(), this);
    input->update_inputText(texts->strRoute() + QLatin1Char(' ')
                            + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    connect(input, &TextInputObject::finished, this, [this, input](QuestionObject::Result result, const QString &text) {
        if (result == QuestionObject::R_Ok) {
            emit addAndLoadRoute(m_routePath, markers(), text, m_instructions);
            update_isRouteSearchActive(false);
        }
        input->deleteLater();
    });
    emit showTextInputDialog(input);
}

void RouteSearchManager::showRouteOptions()
{
    auto *fields = new GenericFieldList(this);
    auto *providerField = new ComboBoxField(Translator::instance()->strProvider(), this);
    const qlonglong storedId = m_globalSettings ? m_globalSettings->lastRouteSearchProviderId() : 0;
    for (int row = 0; row < m_providers->rowCount(); ++row) {
        AbstractSearchProvider *provider = m_providers->get(row);
        providerField->rows()->append(new KeyValueItem(provider->name(), provider->getProviderId()));
        if (provider->getProviderId() == storedId)
            providerField->set_currentIndex(row);
    }
    connect(providerField, &ComboBoxField::currentIndexChanged, this,
            [this, fields, providerField](int index) { switchProvider(fields, providerField, index); });
    fields->append(providerField);
    if (AbstractOnlineRouteSearchProvider *provider = providerAt(m_sortedProviderIndex))
        provider->fillOptionFields(fields);

    const auto finish = [fields, providerField]() {
        emit fields->editingFinished();
        fields->deleteLater();
        providerField->deleteLater();
    };
    connect(fields, &GenericFieldList::save, this, finish);
    connect(fields, &GenericFieldList::cancel, this, finish);

    emit showFieldEdit(Translator::instance()->strOptions(), fields, createFieldEditBottomMenus(fields, false), nullptr,
                       false);
}

void RouteSearchManager::switchProvider(GenericFieldList *fields, ComboBoxField *providerField, int index)
{
    AbstractOnlineRouteSearchProvider *provider = providerAt(index);
    if (!provider)
        return;
    emit fields->unloadFields();
    fields->clear();
    fields->append(providerField);
    provider->fillOptionFields(fields);
    emit fields->loadFields();
    storeProviderId(provider->getProviderId());
    set_sortedProviderIndex(m_providers->indexOf(provider));
}

#include "moc_routesearchmanager.cpp"
