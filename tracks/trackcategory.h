#pragma once

#include "tracks/genericcategory.h"

/// A track category (an activity such as hiking): a name only; its fields map is empty.
class TrackCategory : public GenericCategory
{
    Q_OBJECT

public:
    explicit TrackCategory(const QString &name, QObject *parent = nullptr);
    ~TrackCategory() override;

    GenericCategory *clone(GenericCategory *target = nullptr) override;
};
