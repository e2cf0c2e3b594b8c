#include "waypoints/abstractcomplexwaypointmanager.h"

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "media/mediamanagerobject.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/iconpickerobject.h"
#include "ui/translator.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

AbstractComplexWaypointManager::AbstractComplexWaypointManager(QObject *parent)
    : AbstractListManager(parent)
    , m_sortedWaypoints(new SortedAbstractWaypointList(this))
{
    connect(this, &AbstractComplexWaypointManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    connect(this, &AbstractComplexWaypointManager::referencePositionChanged, this,
            &AbstractComplexWaypointManager::updateDistancesToReferencePosition);
}

AbstractComplexWaypointManager::~AbstractComplexWaypointManager() = default;

void AbstractComplexWaypointManager::handleClose(int windowId)
{
    unloadWaypoints();
    emit requestCurrentSubViewClose(windowId);
}

void AbstractComplexWaypointManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItem *close = bottomMenus()->createItem(translator->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, this, [this]() { handleClose(windowId()); });

    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);

    MenuInfoItem *sort = topMenus()->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon);
    struct SortEntry {
        QString text;
        SortedAbstractWaypointList::SortType type;
        QString ascendingGlyph;
        QString descendingGlyph;
    };
    const QList<SortEntry> entries = {
        {translator->strSortByName(), SortedAbstractWaypointList::ST_Name, symbols->fa_sort_alpha_asc(),
         symbols->fa_sort_alpha_desc()},
        {translator->strSortByDate(), SortedAbstractWaypointList::ST_Date, symbols->fa_sort_numeric_asc(),
         symbols->fa_sort_numeric_desc()},
        {translator->strSortByDistanceFromStart(), SortedAbstractWaypointList::ST_DistanceFromStart,
         symbols->fa_sort_numeric_asc(), symbols->fa_sort_numeric_desc()},
        {translator->strSortByDistanceFromMapCenter(), SortedAbstractWaypointList::ST_DistanceFromLocation,
         symbols->fa_sort_numeric_asc(), symbols->fa_sort_numeric_desc()},
        {translator->strSortByAltitude(), SortedAbstractWaypointList::ST_Altitude, symbols->fa_sort_numeric_asc(),
         symbols->fa_sort_numeric_desc()},
    };
    const QString format = QStringLiteral("%1 %2");
    for (const SortEntry &entry : entries) {
        for (const bool ascending : {true, false}) {
            MenuInfoItem *item = sort->subMenus()->createItem(
                format.arg(entry.text, ascending ? translator->strAscending() : translator->strDescending()),
                ascending ? entry.ascendingGlyph : entry.descendingGlyph, true, MenuInfoItem::MT_Icon);
            const SortedAbstractWaypointList::SortType type = entry.type;
            connect(item, &MenuInfoItem::triggered, this,
                    [this, type, ascending]() { m_sortedWaypoints->setSorting(type, ascending); });
        }
    }
}

void AbstractComplexWaypointManager::createWaypointPopupMenu(TrackWaypoint *wp)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<TrackWaypoint> waypoint(wp);

    MenuInfoItem *center =
        entries->createItem(translator->strCenterMapHere(), symbols->fa_map_pin(), true, MenuInfoItem::MT_Icon);
    connect(center, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (!waypoint)
            return;
        emit moveMapCenter(waypoint->position());
        // In one window the list covers the map: close it so the map shows.
        if (m_globalSettings && !m_globalSettings->desktopWindowMode())
            emit requestAllSubViewsClose();
    });

    MenuInfoItem *edit = entries->createItem(translator->strEdit(), symbols->fa_edit(), true, MenuInfoItem::MT_Icon);
    connect(edit, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (waypoint)
            showWaypointEditor(waypoint);
    });
}

void AbstractComplexWaypointManager::showWaypointEditor(TrackWaypoint *wp)
{
    if (!wp)
        return;
    GenericFieldList *fields = fillWaypointEditFields(wp);
    const bool cancelable = wp->dbRowId() < 0;
    MenuInfoItemList *bottom = createFieldEditBottomMenus(fields, cancelable);
    Translator *translator = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    const QPointer<TrackWaypoint> waypoint(wp);

    if (wp->dbRowId() > 0) {
        MenuInfoItem *remove = bottom->createItem(translator->strDelete(), QString(), true, MenuInfoItem::MT_Button);
        const QPointer<GenericFieldList> form(fields);
        const QPointer<MenuInfoItemList> bottomGuard(bottom);
        connect(remove, &MenuInfoItem::triggered, this, [this, waypoint, form, bottomGuard]() {
            if (waypoint && form)
                askDeleteFromEditor(waypoint, form, bottomGuard);
        });
    }

    // Handed over with the request without a parent; it goes when the form goes.
    auto *top = new MenuInfoItemList();
    connect(fields, &QObject::destroyed, top, &QObject::deleteLater);
    MenuInfoItem *media =
        top->createItem(translator->strMediaManager(), symbols->fa_picture_o(), true, MenuInfoItem::MT_Icon);
    connect(media, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (waypoint)
            manageMedia(waypoint);
    });
    MenuInfoItem *icon = top->createItem(translator->strIcon(), symbols->fa_map_marker(), true, MenuInfoItem::MT_Icon);
    connect(icon, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (waypoint)
            chooseIcon(waypoint);
    });

    emit showFieldEdit(getWaypointEditorTitle(wp->dbRowId() <= 0), fields, bottom, top, cancelable);
}

void AbstractComplexWaypointManager::askDeleteFromEditor(TrackWaypoint *wp, GenericFieldList *fields,
                                                         MenuInfoItemList *bottomMenus)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteWaypoint(), this);
    const QPointer<TrackWaypoint> waypoint(wp);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MenuInfoItemList> bottom(bottomMenus);
    connect(question, &QuestionObject::finished, this,
            [this, question, waypoint, form, bottom](QuestionObject::Result result) {
                if (result == QuestionObject::R_Ok && waypoint) {
                    deleteWaypoint(waypoint);
                    // The form ends through its cancel handling, which leaves a stored
                    // waypoint alone.
                    if (form)
                        emit form->cancel();
                    if (bottom)
                        bottom->deleteLater();
                }
                question->deleteLater();
            });
    emit showQuestionDialog(question);
}

void AbstractComplexWaypointManager::askDeleteWaypoint(TrackWaypoint *wp)
{
    if (!wp)
        return;
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteWaypoint(), this);
    const QPointer<TrackWaypoint> waypoint(wp);
    connect(question, &QuestionObject::finished, this, [this, question, waypoint](QuestionObject::Result result) {
        if (result == QuestionObject::R_Ok && waypoint)
            deleteWaypoint(waypoint);
        question->deleteLater();
    });
    emit showQuestionDialog(question);
}

void AbstractComplexWaypointManager::chooseIcon(TrackWaypoint *wp)
{
    auto *picker = new IconPickerObject(wp->icon(), this);
    const QPointer<TrackWaypoint> waypoint(wp);
    connect(picker, &IconPickerObject::finished, this, [this, picker, waypoint](const QString &newIcon) {
        if (waypoint) {
            waypoint->update_icon(newIcon);
            saveWaypoint(waypoint);
        }
        picker->deleteLater();
    });
    emit showIconPicker(picker);
}

void AbstractComplexWaypointManager::manageMedia(TrackWaypoint *wp)
{
    auto *request = new MediaManagerObject(this);
    request->set_selectedMediaFile(wp->icon());
    const QPointer<TrackWaypoint> waypoint(wp);
    connect(request, &MediaManagerObject::finished, this, [this, request, waypoint]() {
        if (waypoint) {
            waypoint->update_icon(request->selectedMediaFile());
            saveWaypoint(waypoint);
        }
        request->deleteLater();
    });
    emit showMediaManager(request, wp->media());
}

bool AbstractComplexWaypointManager::update_sortedWaypoints(SortedAbstractWaypointList *sortedWaypoints)
{
    if (m_sortedWaypoints == sortedWaypoints)
        return false;
    m_sortedWaypoints = sortedWaypoints;
    emit sortedWaypointsChanged(m_sortedWaypoints);
    return true;
}

bool AbstractComplexWaypointManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool AbstractComplexWaypointManager::set_referencePosition(const QGeoCoordinate &referencePosition)
{
    if (m_referencePosition == referencePosition)
        return false;
    m_referencePosition = referencePosition;
    emit referencePositionChanged(m_referencePosition);
    return true;
}

#include "moc_abstractcomplexwaypointmanager.cpp"
