#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "search/reversegeocoderesult.h"

/// The list model of reverse geocoding results. It parents the results appended without a
/// parent and deletes them later when they leave it.
class ReverseGeoCodeResultList : public QQmlObjectListModel<ReverseGeoCodeResult>
{
    Q_OBJECT

public:
    explicit ReverseGeoCodeResultList(QObject *parent = nullptr)
        : QQmlObjectListModel<ReverseGeoCodeResult>(parent)
    {
    }
};
