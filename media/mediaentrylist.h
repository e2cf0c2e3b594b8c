#pragma once

#include "media/mediaentry.h"
#include "models/qqmlobjectlistmodel.h"

/// A list model of media entries (no display role, no unique-id role); entries appended
/// without a parent become its children.
class MediaEntryList : public QQmlObjectListModel<MediaEntry>
{
    Q_OBJECT

public:
    explicit MediaEntryList(QObject *parent = nullptr);
    ~MediaEntryList() override;
};
