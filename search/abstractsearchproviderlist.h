#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "search/abstractsearchprovider.h"

/// The list model of a manager's search providers, without display or unique-id role. It
/// parents the providers appended without a parent and deletes them later when they leave it.
class AbstractSearchProviderList : public QQmlObjectListModel<AbstractSearchProvider>
{
    Q_OBJECT

public:
    explicit AbstractSearchProviderList(QObject *parent = nullptr)
        : QQmlObjectListModel<AbstractSearchProvider>(parent)
    {
    }
};
