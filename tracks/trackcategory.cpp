#include "tracks/trackcategory.h"

TrackCategory::TrackCategory(const QString &name, QObject *parent)
    : GenericCategory(CT_Track, parent)
{
    update_name(name);
}

TrackCategory::~TrackCategory() = default;

GenericCategory *TrackCategory::clone(GenericCategory *target)
{
    auto *copy = target ? qobject_cast<TrackCategory *>(target) : new TrackCategory(QString());
    if (!copy)
        return target;
    copy->update_name(name());
    return copy;
}

#include "moc_trackcategory.cpp"
