#pragma once

#include <QtGlobal>

#include <functional>

class CategoryManager;
class ComboboxButtonField;
class QObject;

namespace waypointcategoryfield {

/// The "Category" field of a form over the sorted waypoint categories of categories: it shows
/// the category of currentId (the default one when no category has that id; the id stays
/// until the user chooses), its "+" button asks for the waypoint category page, and choosing
/// a row hands that category's row id to chosen. The connections live as long as context and
/// the field. Without categories the field has no rows.
ComboboxButtonField *create(CategoryManager *categories, qint64 currentId, QObject *context,
                            const std::function<void(qint64)> &chosen);

} // namespace waypointcategoryfield
