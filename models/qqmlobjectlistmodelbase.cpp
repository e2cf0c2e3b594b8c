#include "models/qqmlobjectlistmodelbase.h"

QQmlObjectListModelBase::QQmlObjectListModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
}

QQmlObjectListModelBase::~QQmlObjectListModelBase() = default;
