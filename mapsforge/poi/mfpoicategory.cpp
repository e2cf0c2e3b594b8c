#include "mapsforge/poi/mfpoicategory.h"

#include <QHash>

MFPoiCategory::~MFPoiCategory() = default;

uint MFPoiCategory::hashCode() const
{
    return 31u * quint32(getId()) + quint32(qHash(getTitle(), 0));
}

bool MFPoiCategory::titleLessThan(const MFPoiCategory *a, const MFPoiCategory *b)
{
    return QString::localeAwareCompare(a->getTitle(), b->getTitle()) < 0;
}

uint qHash(MFPoiCategory *category, uint seed)
{
    return category ? category->hashCode() ^ seed : seed;
}
