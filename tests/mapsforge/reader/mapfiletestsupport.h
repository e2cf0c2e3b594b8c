#pragma once

#include <QFile>
#include <QSharedPointer>
#include <QStringList>

#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "support/testpaths.h"

/// Helpers of the map file reader tests: opening the test maps and naming the records read.
namespace MapFileTest {

inline QString mapPath(const QString &name)
{
    return testpaths::build(VORDANTHIS_TEST_MAPS) + QLatin1Char('/') + name + QStringLiteral(".map");
}

/// The map file of a test map (see tests/data/mapsforge/make_map.py), opened; null when it
/// cannot be opened.
inline QSharedPointer<MFMapFile> openMap(const QString &path, const QString &language = QString())
{
    auto map = QSharedPointer<MFMapFile>::create(new QFile(path), language);
    return map->open() ? map : QSharedPointer<MFMapFile>();
}

inline QString tagValue(const QVector<MFTag> &tags, const QString &key)
{
    for (const MFTag &tag : tags) {
        if (tag.key == key)
            return tag.value;
    }
    return QString();
}

/// A short name of a record: its name, else its reference, else its house number, else its
/// first tag as "key=value".
inline QString label(const QVector<MFTag> &tags)
{
    for (const char *key : {"name", "ref", "addr:housenumber"}) {
        const QString value = tagValue(tags, QLatin1String(key));
        if (!value.isNull())
            return value;
    }
    return tags.isEmpty() ? QString() : tags.first().key + QLatin1Char('=') + tags.first().value;
}

inline QStringList poiLabels(const MFMapReadResult &result)
{
    QStringList labels;
    for (const auto &poi : result.pois)
        labels.append(label(poi->tags));
    return labels;
}

inline QStringList wayLabels(const MFMapReadResult &result)
{
    QStringList labels;
    for (const auto &way : result.ways)
        labels.append(label(way->tags));
    return labels;
}

} // namespace MapFileTest
