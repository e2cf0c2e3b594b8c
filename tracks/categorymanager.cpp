#include "tracks/categorymanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/trackcategory.h"
#include "tracks/trackslogging.h"
#include "tracks/waypointcategory.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/iconfield.h"
#include "ui/iconpickerobject.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

const char *const SEARCH_ICON = "qrc:/images/marker_search.png";

struct BuiltInWaypointCategory {
    QString (Translator::*name)() const;
    const char *icon;
};

// The built-in waypoint categories after the default one, in their order.
const BuiltInWaypointCategory BUILT_IN_WAYPOINT_CATEGORIES[] = {
    {&Translator::strWaypointCat_DrinkingWater, "qrc:/images/marker_cat_drinkingwater.png"},
    {&Translator::strWaypointCat_CampGround, "qrc:/images/marker_cat_campground.png"},
    {&Translator::strWaypointCat_Supermarket, "qrc:/images/marker_cat_supermarket.png"},
    {&Translator::strWaypointCat_Hotel, "qrc:/images/marker_cat_hotel.png"},
    {&Translator::strWaypointCat_Restaurant, "qrc:/images/marker_cat_restaurant.png"},
    {&Translator::strWaypointCat_Information, "qrc:/images/marker_cat_information.png"},
    {&Translator::strWaypointCat_ParkingArea, "qrc:/images/marker_cat_parkingarea.png"},
    {&Translator::strWaypointCat_ScenicArea, "qrc:/images/marker_cat_scenicarea.png"},
    {&Translator::strWaypointCat_Summit, "qrc:/images/marker_cat_summit.png"},
    {&Translator::strWaypointCat_Swimming, "qrc:/images/marker_cat_swimming.png"},
    {&Translator::strWaypointCat_Tunnel, "qrc:/images/marker_cat_tunnel.png"},
};

// The built-in track categories (activities) after the default one, in their order.
QString (Translator::*const BUILT_IN_TRACK_CATEGORIES[])() const = {
    &Translator::strTrackCat_Skiing,
    &Translator::strTrackCat_Backpacking,
    &Translator::strTrackCat_Boating,
    &Translator::strTrackCat_Canyoning,
    &Translator::strTrackCat_Driving,
    &Translator::strTrackCat_Fishing,
    &Translator::strTrackCat_Geocaching,
    &Translator::strTrackCat_Paragliding,
    &Translator::strTrackCat_Hiking,
    &Translator::strTrackCat_IceSkating,
    &Translator::strTrackCat_KayakingCanoeing,
    &Translator::strTrackCat_Motorcycling,
    &Translator::strTrackCat_Mountainbiking,
    &Translator::strTrackCat_Offroading,
    &Translator::strTrackCat_Other,
    &Translator::strTrackCat_Photography,
    &Translator::strTrackCat_Relaxation,
    &Translator::strTrackCat_RoadBiking,
    &Translator::strTrackCat_Climbing,
    &Translator::strTrackCat_RollerSkating,
    &Translator::strTrackCat_Running,
    &Translator::strTrackCat_Sailing,
    &Translator::strTrackCat_Sightseeing,
    &Translator::strTrackCat_Skateboarding,
    &Translator::strTrackCat_Snowboarding,
    &Translator::strTrackCat_Snowmobiling,
    &Translator::strTrackCat_Snowshoeing,
    &Translator::strTrackCat_TrailRunning,
    &Translator::strTrackCat_Train,
    &Translator::strTrackCat_Trekking,
    &Translator::strTrackCat_Walking,
};

// An icon file that a deleted category may take with it: an absolute path of a regular file
// that lies inside the data folder (resolved, so "..", links and look-alike prefixes lead
// nowhere else). Resource icons and relative paths never qualify.
bool isRemovableIconFile(const QString &iconFile, const GlobalSettings *settings)
{
    if (!settings || iconFile.isEmpty() || iconFile.startsWith(QLatin1String("qrc:"))
        || iconFile.startsWith(QLatin1Char(':')) || !QDir::isAbsolutePath(iconFile))
        return false;
    if (!settings->isInDataRoot(iconFile, false))
        return false;
    const QFileInfo info(iconFile);
    return info.exists() && info.isFile();
}

} // namespace

CategoryManager::CategoryManager(GenericCategory::CategoryType type, DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_categoryType(type)
    , m_database(database)
    , m_categories(new GenericCategoryList(this))
    , m_categoryList(new SortedGenericCategoryList(this))
{
    m_categoryList->setSourceModel(m_categories);
    loadCategories();
    ensureDefaultCategory();
    if (m_categoryType == GenericCategory::CT_Waypoint)
        ensureSearchCategory();
    updateMenus();
}

CategoryManager::~CategoryManager() = default;

void CategoryManager::loadCategories()
{
    if (!m_database) {
        qCWarning(lcTracks) << "Categories: no database, stored categories not loaded";
        return;
    }
    bool ok = false;
    const QList<GenericCategory *> loaded = m_database->loadCategories(m_categoryType, &ok);
    m_loaded = ok;
    if (!ok)
        qCWarning(lcTracks) << "Categories: the stored categories could not be read; none are created in their place";
    QList<GenericCategory *> accepted;
    for (GenericCategory *category : loaded) {
        if (category->categoryType() == m_categoryType)
            accepted.append(category);
        else
            delete category;
    }
    m_categories->append(accepted);
}

void CategoryManager::ensureDefaultCategory()
{
    GenericCategory *chosen = nullptr;
    if (m_categories->isEmpty()) {
        // Built-in categories are stored only in a table known to be empty: after a failed
        // read they would join the rows that are still there at the next start.
        const QList<GenericCategory *> builtIn = createBuiltInCategories();
        if (m_loaded && m_database)
            m_database->saveCategories(builtIn);
        m_categories->append(builtIn);
        chosen = builtIn.first();
    } else {
        const qlonglong stored = !m_globalSettings ? -1
                                 : m_categoryType == GenericCategory::CT_Waypoint
                                     ? m_globalSettings->defaultWaypointCategoryId()
                                     : m_globalSettings->defaultTrackCategoryId();
        chosen = getCategoryForId(stored, false);
        if (!chosen)
            chosen = m_categories->at(0);
    }
    if (m_loaded)
        writeDefaultSetting(chosen->dbRowId());
    update_defaultCategory(chosen);
}

void CategoryManager::ensureSearchCategory()
{
    if (!m_globalSettings || m_globalSettings->searchCategoryId() >= 0)
        return;
    auto *search = new WaypointCategory(Translator::instance()->strSearch(), QLatin1String(SEARCH_ICON));
    m_categories->append(search);
    if (!m_loaded)
        return;
    storeCategory(search);
    m_globalSettings->update_searchCategoryId(search->dbRowId());
}

QList<GenericCategory *> CategoryManager::createBuiltInCategories() const
{
    const Translator *translator = Translator::instance();
    QList<GenericCategory *> categories;
    if (m_categoryType == GenericCategory::CT_Waypoint) {
        categories.append(
            new WaypointCategory(translator->strDefault(), QLatin1String(WaypointCategory::DEFAULT_ICON)));
        for (const BuiltInWaypointCategory &entry : BUILT_IN_WAYPOINT_CATEGORIES)
            categories.append(new WaypointCategory((translator->*entry.name)(), QLatin1String(entry.icon)));
    } else {
        categories.append(new TrackCategory(translator->strDefault()));
        for (QString (Translator::*name)() const : BUILT_IN_TRACK_CATEGORIES)
            categories.append(new TrackCategory((translator->*name)()));
    }
    return categories;
}

// Like every store of categories, the outcome is the storage layer's to log: a category that
// could not be stored stays listed with row id -1 for this run.
void CategoryManager::storeCategory(GenericCategory *category)
{
    if (m_database)
        m_database->saveCategory(category);
}

void CategoryManager::writeDefaultSetting(qlonglong id)
{
    if (!m_globalSettings)
        return;
    if (m_categoryType == GenericCategory::CT_Waypoint)
        m_globalSettings->update_defaultWaypointCategoryId(id);
    else
        m_globalSettings->update_defaultTrackCategoryId(id);
}

GenericCategory *CategoryManager::getCategoryForId(qlonglong catId, bool defaultOnError) const
{
    for (int i = 0; i < m_categories->count(); ++i) {
        GenericCategory *category = m_categories->at(i);
        if (category->dbRowId() == catId)
            return category;
    }
    return defaultOnError ? m_defaultCategory : nullptr;
}

ComboboxButtonField *CategoryManager::createCategoryField(const QString &label, qlonglong categoryId, QObject *receiver,
                                                          const std::function<void(qlonglong)> &chosen)
{
    auto *field = new ComboboxButtonField(label, QStringLiteral("+"));
    field->update_textRole(QStringLiteral("name"));
    field->update_ptrModel(m_categoryList);
    // An id that matches no category shows the default one; the id stays until the user
    // chooses.
    GenericCategory *current = getCategoryForId(categoryId, true);
    const int sourceRow = current ? m_categories->indexOf(current) : -1;
    field->set_currentIndex(sourceRow >= 0 ? m_categoryList->mapFromSource(m_categories->index(sourceRow, 0)).row()
                                           : -1);

    const QPointer<CategoryManager> guard(this);
    connect(field, &ComboboxButtonField::buttonClicked, this, [this]() { emit requestShowCategoryManager(this); });
    connect(field, &ComboBoxField::currentIndexChanged, receiver, [guard, chosen](int index) {
        if (!guard || index < 0)
            return;
        if (GenericCategory *category = guard->categoryList()->get(index))
            chosen(category->dbRowId());
    });
    return field;
}

QList<qlonglong> CategoryManager::getCategoryIds() const
{
    QList<qlonglong> ids;
    ids.reserve(m_categories->count());
    for (int i = 0; i < m_categories->count(); ++i)
        ids.append(m_categories->at(i)->dbRowId());
    return ids;
}

void CategoryManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);

    MenuInfoItem *sort = topMenus()->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon);
    const QString sortTitle = QStringLiteral("%1 %2");
    MenuInfoItem *ascending =
        sort->subMenus()->createItem(sortTitle.arg(translator->strSortByName(), translator->strAscending()),
                                     symbols->fa_sort_alpha_asc(), true, MenuInfoItem::MT_Icon);
    connect(ascending, &MenuInfoItem::triggered, this,
            [this]() { m_categoryList->changeSorting(SortedGenericCategoryList::ST_Name, true); });
    MenuInfoItem *descending =
        sort->subMenus()->createItem(sortTitle.arg(translator->strSortByName(), translator->strDescending()),
                                     symbols->fa_sort_alpha_desc(), true, MenuInfoItem::MT_Icon);
    connect(descending, &MenuInfoItem::triggered, this,
            [this]() { m_categoryList->changeSorting(SortedGenericCategoryList::ST_Name, false); });

    MenuInfoItem *more = topMenus()->createItem(translator->strMore(), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
    connect(more, &MenuInfoItem::triggered, this, &CategoryManager::addCategory);
}

void CategoryManager::createPopupMenuForListEntry(GenericCategory *category)
{
    popupMenuEntries()->clear();
    if (!category || !m_categories->contains(category))
        return;
    const QPointer<GenericCategory> guarded(category);
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    // An entry triggered after its category has gone does nothing.
    const auto addEntry = [this, guarded](const QString &title, const QString &icon,
                                          const std::function<void(GenericCategory *)> &action) {
        MenuInfoItem *entry = popupMenuEntries()->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        connect(entry, &MenuInfoItem::triggered, this, [guarded, action]() {
            if (guarded)
                action(guarded);
        });
    };
    if (category != m_defaultCategory) {
        addEntry(translator->strSetAsDefault(), symbols->fa_check(), [this](GenericCategory *c) { setAsDefault(c); });
        addEntry(translator->strDelete(), symbols->fa_trash(), [this](GenericCategory *c) { deleteCategoryUI(c); });
    }
    addEntry(translator->strEdit(), symbols->fa_edit(), [this](GenericCategory *c) { editCategory(c); });
    addEntry(translator->strClone(), symbols->fa_copy(), [this](GenericCategory *c) { cloneCategory(c); });
}

void CategoryManager::setAsDefault(GenericCategory *category)
{
    if (!category || !m_categories->contains(category))
        return;
    update_defaultCategory(category);
    writeDefaultSetting(category->dbRowId());
}

GenericCategory *CategoryManager::cloneCategory(GenericCategory *category)
{
    if (!category || !m_categories->contains(category))
        return nullptr;
    GenericCategory *copy = category->clone();
    copy->update_name(category->name() + QLatin1String(CLONE_SUFFIX));
    storeCategory(copy);
    m_categories->append(copy);
    return copy;
}

GenericFieldList *CategoryManager::showCategoryEditFields(GenericCategory *category)
{
    if (!category)
        return nullptr;
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(this);
    const QPointer<GenericCategory> guarded(category);
    const QPointer<GenericFieldList> form(fields);

    auto *nameField = new TextInputField(translator->strName(), category->name());
    connect(nameField, &TextInputField::textChanged, category, &GenericCategory::update_name);
    fields->append(nameField);

    if (auto *waypointCategory = qobject_cast<WaypointCategory *>(category)) {
        auto *iconField = new IconField(translator->strIcon(), waypointCategory->iconFile());
        iconField->update_changeable(true);
        connect(iconField, &IconField::iconChanged, waypointCategory, &WaypointCategory::update_iconFile);
        connect(iconField, &IconField::showIconPicker, this, &AbstractManager::showIconPicker);
        fields->append(iconField);
    }

    // Save and cancel each end the form once; a category the form made (child of the form)
    // joins the list on save and goes with the form otherwise.
    connect(fields, &GenericFieldList::save, this, [this, guarded, form]() {
        if (!form)
            return;
        form->disconnect(this);
        emit form->editingFinished();
        form->deleteLater();
        if (!guarded)
            return;
        if (!m_categories->contains(guarded)) {
            guarded->setParent(nullptr);
            m_categories->append(guarded.data());
        }
        storeCategory(guarded);
    });
    connect(fields, &GenericFieldList::cancel, this, [this, form]() {
        if (!form)
            return;
        form->disconnect(this);
        emit form->editingFinished();
        form->deleteLater();
    });
    return fields;
}

void CategoryManager::editCategory(GenericCategory *category)
{
    if (!category || !m_categories->contains(category))
        return;
    GenericFieldList *fields = showCategoryEditFields(category);
    emit showFieldEdit(Translator::instance()->strEditCategory(), fields, createFieldEditBottomMenus(fields, false),
                       nullptr, false);
}

void CategoryManager::addCategory()
{
    if (!m_defaultCategory)
        return;
    GenericCategory *category = m_defaultCategory->clone();
    GenericFieldList *fields = showCategoryEditFields(category);
    category->setParent(fields);
    emit showFieldEdit(Translator::instance()->strAddCategory(), fields, createFieldEditBottomMenus(fields, true),
                       nullptr, true);
}

void CategoryManager::deleteCategoryUI(GenericCategory *category)
{
    if (!category || category == m_defaultCategory || !m_categories->contains(category))
        return;
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strDeleteCategoryQuestion(), this);
    const QPointer<GenericCategory> guarded(category);
    connect(question, &QuestionObject::finished, this, [this, guarded, question](QuestionObject::Result result) {
        if (result == QuestionObject::R_Ok && guarded)
            deleteCategory(guarded);
        question->deleteLater();
    });
    emit showQuestionDialog(question);
}

bool CategoryManager::deleteCategory(GenericCategory *category)
{
    if (!category || category == m_defaultCategory || !m_categories->contains(category))
        return false;
    if (!m_database || !m_database->deleteCategory(category)) {
        qCWarning(lcTracks).noquote() << "Categories: the row of" << category->name()
                                      << "could not be deleted; the category is kept";
        return false;
    }
    const auto *waypointCategory = qobject_cast<WaypointCategory *>(category);
    const QString iconFile = waypointCategory ? waypointCategory->iconFile() : QString();
    m_categories->remove(category);
    if (waypointCategory)
        removeIconFile(iconFile);
    return true;
}

void CategoryManager::removeIconFile(const QString &iconFile)
{
    for (int i = 0; i < m_categories->count(); ++i) {
        const auto *other = qobject_cast<WaypointCategory *>(m_categories->at(i));
        if (other && other->iconFile() == iconFile)
            return;
    }
    if (!isRemovableIconFile(iconFile, m_globalSettings))
        return;
    if (!QFile::remove(iconFile))
        qCWarning(lcTracks).nospace().noquote() << "Error deleting category icon file " << iconFile;
}

bool CategoryManager::update_categoryList(SortedGenericCategoryList *categoryList)
{
    if (m_categoryList == categoryList)
        return false;
    m_categoryList = categoryList;
    emit categoryListChanged(m_categoryList);
    return true;
}

bool CategoryManager::update_categoryType(GenericCategory::CategoryType categoryType)
{
    if (m_categoryType == categoryType)
        return false;
    m_categoryType = categoryType;
    emit categoryTypeChanged(m_categoryType);
    return true;
}

bool CategoryManager::update_defaultCategory(GenericCategory *defaultCategory)
{
    if (m_defaultCategory == defaultCategory)
        return false;
    m_defaultCategory = defaultCategory;
    emit defaultCategoryChanged(m_defaultCategory);
    return true;
}

#include "moc_categorymanager.cpp"
