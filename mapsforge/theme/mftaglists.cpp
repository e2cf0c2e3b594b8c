#include "mapsforge/theme/mftaglists.h"

#include <algorithm>

namespace MFTagLists {

bool anyFieldIn(const QVector<MFTag> &tags, QString MFTag::*field, const QStringList &list)
{
    return std::any_of(tags.cbegin(), tags.cend(),
                       [field, &list](const MFTag &tag) { return list.contains(tag.*field); });
}

QVector<MFTag> tagsWithField(const QStringList &list, QString MFTag::*field)
{
    QVector<MFTag> tags(list.size());
    for (int i = 0; i < list.size(); ++i)
        tags[i].*field = list.at(i);
    return tags;
}

} // namespace MFTagLists
