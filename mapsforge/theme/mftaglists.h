#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "mapsforge/core/mftag.h"

/// The tag-list operations the key, value and negative matchers share; field chooses the key
/// or the value of a tag (&MFTag::key, &MFTag::value).
namespace MFTagLists {

/// Whether the field of some tag equals an entry of the list (exact, case-sensitive).
bool anyFieldIn(const QVector<MFTag> &tags, QString MFTag::*field, const QStringList &list);
/// One tag per entry of the list, in order, with the entry in the field and the other half
/// null.
QVector<MFTag> tagsWithField(const QStringList &list, QString MFTag::*field);

} // namespace MFTagLists
