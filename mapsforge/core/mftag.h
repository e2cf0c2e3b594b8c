#pragma once

#include <QString>

/// An OSM-style tag: a key and a value. Default: null key and null value.
class MFTag
{
public:
    MFTag() = default;
    /// "key=value", split at the first "="; a text without "=" is both key and value.
    explicit MFTag(const QString &text);
    MFTag(QString key, QString value);

    /// False only when key and value are both null strings.
    bool isSet() const;
    QString toString() const;
    /// Empty strings (null or not) equal each other; other strings compare case-sensitively.
    bool equals(const MFTag &other) const;
    bool operator==(const MFTag &other) const { return equals(other); }
    bool operator!=(const MFTag &other) const { return !equals(other); }
    uint hashCode() const;

    QString key;
    QString value;
};

uint qHash(const MFTag &tag, uint seed = 0);
