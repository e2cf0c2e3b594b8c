#include "search/abstractreversegeocodeprovider.h"

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

AbstractReverseGeoCodeProvider::AbstractReverseGeoCodeProvider(QObject *parent)
{
    setParent(parent);
}

AbstractReverseGeoCodeProvider::~AbstractReverseGeoCodeProvider() = default;

KeyValueItemList *AbstractReverseGeoCodeProvider::createProviderList(QObject *parent)
{
    auto *list = new KeyValueItemList(parent);
    list->append(new KeyValueItem(QStringLiteral("Nominatim"), QVariant(int(P_Nominatim))));
    return list;
}

#include "moc_abstractreversegeocodeprovider.cpp"
