#include "waypoints/mapsforgepoimanager.h"

#include <QVariant>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "tracks/categorymanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/mapsforgepoicategorylist.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedmapsforgepoicategorylist.h"
#include "waypoints/waypointslogging.h"

MapsforgePoiManager::MapsforgePoiManager(QObject *parent)
    : AbstractListManager(parent)
    , m_categories(new SortedMapsforgePoiCategoryList(this))
    , m_categoriesSource(new MapsforgePoiCategoryList(this))
    , m_database(DatabaseManager::instance())
{
    m_categories->setSourceModel(m_categoriesSource);
    connect(this, &MapsforgePoiManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    connect(this, &MapsforgePoiManager::overlayChanged, this, &MapsforgePoiManager::fillCategories);
    connect(this, &MapsforgePoiManager::forSearchingChanged, this, &MapsforgePoiManager::fillCategories);
    updateMenus();
}

MapsforgePoiManager::~MapsforgePoiManager() = default;

MapsforgePoiOverlay *MapsforgePoiManager::overlay() const
{
    return m_overlay;
}

void MapsforgePoiManager::fillCategories()
{
    m_categoriesSource->clear();
    setFileReadable(!m_overlay || m_overlay->fillCategoryList(m_categoriesSource, m_forSearching));
}

void MapsforgePoiManager::showCategoryEditFields(MapsforgePoiCategory *category)
{
    if (!category)
        return;
    auto *fields = new GenericFieldList(this);
    const auto finish = [fields]() {
        emit fields->editingFinished();
        fields->deleteLater();
    };
    connect(fields, &GenericFieldList::save, this, finish);
    connect(fields, &GenericFieldList::cancel, this, finish);

    const QString label = Translator::instance()->strCategory();
    const QPointer<MapsforgePoiCategory> row(category);
    CategoryManager *categories = waypointCategoryManager();
    if (categories) {
        fields->append(
            categories->createCategoryField(label, category->icon_cat_id(), this, [row](qlonglong categoryId) {
                if (row)
                    row->update_icon_cat_id(categoryId);
            }));
    } else {
        auto *field = new ComboboxButtonField(label, QStringLiteral("+"));
        field->update_textRole(QStringLiteral("name"));
        fields->append(field);
    }
    emit showFieldEdit(Translator::instance()->strEditMetadata(), fields, createFieldEditBottomMenus(fields, false),
                       nullptr, false);
}

void MapsforgePoiManager::handleClose(int windowId)
{
    if (m_overlay && m_fileReadable) {
        if (m_forSearching) {
            m_overlay->applySearchCategories(m_categoriesSource);
        } else {
            m_overlay->applyOverlayCategories(m_categoriesSource);
            auto *overlays =
                m_appManager
                    ? qobject_cast<OverlayManager *>(m_appManager->property("overlayManager").value<QObject *>())
                    : nullptr;
            if (overlays)
                overlays->triggerOverlayReload();
        }
        if (m_database)
            m_database->saveOverlay(m_overlay);
    }
    emit requestCurrentSubViewClose(windowId);
}

void MapsforgePoiManager::createPopupMenuForListEntry(MapsforgePoiCategory *) {}

bool MapsforgePoiManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool MapsforgePoiManager::set_overlay(MapsforgePoiOverlay *overlay)
{
    if (m_overlay == overlay)
        return false;
    m_overlay = overlay;
    emit overlayChanged(overlay);
    return true;
}

bool MapsforgePoiManager::set_forSearching(bool forSearching)
{
    if (m_forSearching == forSearching)
        return false;
    m_forSearching = forSearching;
    emit forSearchingChanged(forSearching);
    return true;
}

bool MapsforgePoiManager::update_categories(SortedMapsforgePoiCategoryList *categories)
{
    if (m_categories == categories)
        return false;
    m_categories = categories;
    emit categoriesChanged(categories);
    return true;
}

bool MapsforgePoiManager::update_categoriesSource(MapsforgePoiCategoryList *categoriesSource)
{
    if (m_categoriesSource == categoriesSource)
        return false;
    m_categoriesSource = categoriesSource;
    emit categoriesSourceChanged(categoriesSource);
    return true;
}

bool MapsforgePoiManager::set_referencePosition(const QGeoCoordinate &referencePosition)
{
    if (m_referencePosition == referencePosition)
        return false;
    m_referencePosition = referencePosition;
    emit referencePositionChanged(referencePosition);
    return true;
}

void MapsforgePoiManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItem *close = bottomMenus()->createItem(translator->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, this, [this]() { handleClose(windowId()); });

    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);
    MenuInfoItem *selectAll =
        topMenus()->createItem(translator->strSelectAll(), symbols->fa_check_square_o(), true, MenuInfoItem::MT_Icon);
    connect(selectAll, &MenuInfoItem::triggered, this, [this]() { checkShownRows(true); });
    MenuInfoItem *deselect =
        topMenus()->createItem(translator->strDeselect(), symbols->fa_square_o(), true, MenuInfoItem::MT_Icon);
    connect(deselect, &MenuInfoItem::triggered, this, [this]() { checkShownRows(false); });
}

void MapsforgePoiManager::checkShownRows(bool checked)
{
    for (int i = 0; i < m_categories->rowCount(); ++i) {
        if (MapsforgePoiCategory *row = m_categories->get(i))
            row->set_checked(checked);
    }
}

void MapsforgePoiManager::setFileReadable(bool fileReadable)
{
    if (m_fileReadable == fileReadable)
        return;
    m_fileReadable = fileReadable;
    emit fileReadableChanged(fileReadable);
}

CategoryManager *MapsforgePoiManager::waypointCategoryManager() const
{
    CategoryManager *categories =
        m_appManager
            ? qobject_cast<CategoryManager *>(m_appManager->property("waypointCategoryManager").value<QObject *>())
            : nullptr;
    if (!categories)
        qCWarning(lcWaypoints) << "POI categories: no waypoint category manager; the icon field stays empty";
    return categories;
}

#include "moc_mapsforgepoimanager.cpp"
