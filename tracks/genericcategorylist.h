#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "tracks/genericcategory.h"

/// The list model of categories, without display or unique-id role.
class GenericCategoryList : public QQmlObjectListModel<GenericCategory>
{
    Q_OBJECT

public:
    explicit GenericCategoryList(QObject *parent = nullptr)
        : QQmlObjectListModel<GenericCategory>(parent)
    {
    }
};
