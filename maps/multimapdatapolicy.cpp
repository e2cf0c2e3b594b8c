#include "maps/multimapdatapolicy.h"

MultiMapDataPolicy::DataPolicy MultiMapDataPolicy::fromInt(int value)
{
    switch (value) {
    case FIRST_SUPPORTING:
    case MERGE_ALL:
    case MERGE_DEDUPLICATED:
        return DataPolicy(value);
    default:
        return MERGE_DEDUPLICATED;
    }
}

void MultiMapDataPolicy::registerMetaType()
{
    static const int id = qRegisterMetaType<DataPolicy>("MultiMapDataPolicy::DataPolicy");
    Q_UNUSED(id)
}

#include "moc_multimapdatapolicy.cpp"
