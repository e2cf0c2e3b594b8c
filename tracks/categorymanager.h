#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "tracks/genericcategory.h"

class ComboboxButtonField;
class DatabaseManager;
class GenericCategoryList;
class GenericFieldList;
class SortedGenericCategoryList;

/// The categories of one kind (waypoint or track) and the page on which the user searches,
/// sorts, adds, edits, clones, deletes them and chooses the default one. Waypoint and track
/// code asks it for the category of a stored category id.
///
/// Construction loads the stored categories of the kind through the storage facade its owner
/// hands it; when there are none it stores the built-in ones, named in the language of that
/// moment. Afterwards defaultCategory is never null and the setting of the kind
/// (defaultWaypointCategoryId, defaultTrackCategoryId) holds its row id. The waypoint kind
/// also keeps the category of search results (searchCategoryId). Without a facade, or when
/// the stored categories cannot be read, the built-in categories live in memory only, so a
/// failed read never doubles the stored ones.
///
/// Ownership: the manager parents the source list and its sorted view; the list owns the
/// categories. A category made by the add form belongs to the form until it is saved (then
/// it joins the list and the database) or the form is dropped with it.
///
/// A category is deleted from the list only after its row was deleted, and its icon file
/// (waypoint categories) only after that, when no other category uses it and the file lies
/// inside the data folder. Answers that arrive after their category has left the list do
/// nothing. GUI thread only.
class CategoryManager : public AbstractListManager, public ListManagerInterface<GenericCategory>
{
    Q_OBJECT
    Q_PROPERTY(SortedGenericCategoryList *categoryList READ categoryList NOTIFY categoryListChanged)
    Q_PROPERTY(GenericCategory::CategoryType categoryType READ categoryType NOTIFY categoryTypeChanged)
    Q_PROPERTY(GenericCategory *defaultCategory READ defaultCategory NOTIFY defaultCategoryChanged)

public:
    /// The suffix of a clone's name.
    static constexpr const char *CLONE_SUFFIX = " (2)";

    CategoryManager(GenericCategory::CategoryType type, DatabaseManager *database, QObject *parent = nullptr);
    ~CategoryManager() override;

    SortedGenericCategoryList *categoryList() const { return m_categoryList; }
    GenericCategory::CategoryType categoryType() const { return m_categoryType; }
    GenericCategory *defaultCategory() const { return m_defaultCategory; }
    /// The categories in load order; the source of categoryList.
    GenericCategoryList *sourceCategories() const { return m_categories; }

    /// The first category with row id catId; when none has it, defaultCategory if
    /// defaultOnError is set, else null.
    Q_INVOKABLE GenericCategory *getCategoryForId(qlonglong catId, bool defaultOnError) const;
    /// The row ids of all categories in list order.
    QList<qlonglong> getCategoryIds() const;

    /// The category field of an edit form: a combo box over categoryList whose "+" button asks
    /// for this manager's category page. It shows the category of categoryId, the default one
    /// when no category has that id (-1 when that is not shown either); choosing a row calls
    /// chosen with its category's row id while receiver and this manager exist.
    ComboboxButtonField *createCategoryField(const QString &label, qlonglong categoryId, QObject *receiver,
                                             const std::function<void(qlonglong)> &chosen);

    /// Fills popupMenuEntries for one category: Set as default and Delete (not for the
    /// default category), Edit and Clone.
    Q_INVOKABLE void createPopupMenuForListEntry(GenericCategory *category) override;

    /// The edit form of one category (name; icon for waypoint categories), whose fields
    /// change the category at once. Its save() adds a category not yet listed to the list
    /// and stores it; its cancel() drops a category not yet listed. Either ends the form.
    GenericFieldList *showCategoryEditFields(GenericCategory *category);

    /// Makes the category the default one and writes its row id to the setting of the kind.
    Q_INVOKABLE void setAsDefault(GenericCategory *category);
    /// Stores and lists a copy named after the category with " (2)"; returns the copy, or
    /// null for a category that is not listed here.
    Q_INVOKABLE GenericCategory *cloneCategory(GenericCategory *category);
    /// Opens the edit form of a listed category (showFieldEdit, not cancelable).
    Q_INVOKABLE void editCategory(GenericCategory *category);
    /// Opens the add form (showFieldEdit, cancelable) for a copy of the default category.
    Q_INVOKABLE void addCategory();
    /// Asks whether to delete the category (showQuestionDialog) and deletes it on OK.
    Q_INVOKABLE void deleteCategoryUI(GenericCategory *category);
    /// Deletes the category's row, then removes it from the list, then its icon file where
    /// that may go; false, changing nothing, when the row could not be deleted or the
    /// category is the default one or not listed here.
    bool deleteCategory(GenericCategory *category);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_categoryList(SortedGenericCategoryList *categoryList);
    bool update_categoryType(GenericCategory::CategoryType categoryType);
    bool update_defaultCategory(GenericCategory *defaultCategory);

signals:
    void categoryListChanged(SortedGenericCategoryList *categoryList);
    void categoryTypeChanged(GenericCategory::CategoryType categoryType);
    void defaultCategoryChanged(GenericCategory *defaultCategory);
    /// Asks for the category management page of this manager.
    void requestShowCategoryManager(CategoryManager *manager);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void loadCategories();
    void ensureDefaultCategory();
    void ensureSearchCategory();
    /// The default and built-in categories of the kind, in their order, named now.
    QList<GenericCategory *> createBuiltInCategories() const;
    void storeCategory(GenericCategory *category);
    void writeDefaultSetting(qlonglong id);
    /// Removes the icon file of a deleted waypoint category when it may go.
    void removeIconFile(const QString &iconFile);

    GenericCategory::CategoryType m_categoryType;
    QPointer<DatabaseManager> m_database;
    GenericCategoryList *m_categories;
    SortedGenericCategoryList *m_categoryList;
    GenericCategory *m_defaultCategory = nullptr;
    /// Whether the stored categories were read (an empty table included).
    bool m_loaded = false;
};
