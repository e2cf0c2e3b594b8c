#pragma once

#include <QObject>
#include <QVariant>

#include "models/qqmlobjectlistmodel.h"
#include "ui/keyvalueitem.h"

/// The list model of KeyValueItem rows; items appended without a parent become its
/// children. GUI thread only.
class KeyValueItemList : public QQmlObjectListModel<KeyValueItem>
{
    Q_OBJECT

public:
    explicit KeyValueItemList(QObject *parent = nullptr);
    ~KeyValueItemList() override;

    /// The first row whose value equals `value` (QVariant equality), or -1.
    Q_INVOKABLE int indexOfValue(const QVariant &value) const;
};
