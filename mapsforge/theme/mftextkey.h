#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mftag.h"

/// The tag key whose value a caption or a path text writes (their attribute "k").
///
/// One object per key text for the whole process: getInstance keeps every key ever asked
/// for in a cache that is never emptied, so all instructions of all themes with one key share
/// one object. Themes are parsed on several threads at once (tile provider threads and the
/// style settings); the cache's mutex is held for one look-up with its insertion. A key
/// object never changes and may be read from any thread.
class MFTextKey
{
public:
    /// The process-wide key object for the key text, made on the first request.
    static QSharedPointer<MFTextKey> getInstance(const QString &key);

    QString getKey() const { return m_key; }
    /// The value of the first tag whose key is this key (case-sensitive), or a null string.
    QString getValue(const QList<MFTag> &tags) const;
    /// The same for the tags of a point of interest or a way.
    QString getValue(const QVector<MFTag> &tags) const;

private:
    explicit MFTextKey(const QString &key);

    const QString m_key;
};
