#pragma once

#include <QObject>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "tracks/genericcategory.h"

/// The categories of one kind (waypoint or track) and the page on which the user manages
/// them. GUI thread only.
class CategoryManager : public AbstractListManager, public ListManagerInterface<GenericCategory>
{
    Q_OBJECT

public:
    CategoryManager(GenericCategory::CategoryType type, QObject *parent = nullptr);
    ~CategoryManager() override;

    GenericCategory::CategoryType categoryType() const { return m_categoryType; }

    Q_INVOKABLE void createPopupMenuForListEntry(GenericCategory *category) override;

signals:
    /// Asks for the category management page of this manager.
    void requestShowCategoryManager(CategoryManager *manager);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    const GenericCategory::CategoryType m_categoryType;
};
