#include "waypoints/waypointcategoryfield.h"

#include <QPointer>

#include "tracks/categorymanager.h"
#include "tracks/genericcategory.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/translator.h"

namespace waypointcategoryfield {

ComboboxButtonField *create(CategoryManager *categories, qint64 currentId, QObject *context,
                            const std::function<void(qint64)> &chosen)
{
    auto *field = new ComboboxButtonField(Translator::instance()->strCategory(), QStringLiteral("+"));
    field->update_textRole(QStringLiteral("name"));
    if (!categories)
        return field;
    SortedGenericCategoryList *view = categories->categoryList();
    field->update_ptrModel(view);
    GenericCategory *current = categories->getCategoryForId(currentId, true);
    field->set_currentIndex(current ? view->indexOf(current) : -1);

    const QPointer<CategoryManager> guard(categories);
    QObject::connect(field, &ComboboxButtonField::buttonClicked, categories, [guard]() {
        if (guard)
            emit guard->requestShowCategoryManager(guard);
    });
    QObject::connect(field, &ComboBoxField::currentIndexChanged, context, [guard, chosen](int index) {
        if (!guard || index < 0)
            return;
        if (GenericCategory *category = guard->categoryList()->get(index))
            chosen(category->dbRowId());
    });
    return field;
}

} // namespace waypointcategoryfield
