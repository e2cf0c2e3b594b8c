#include "mapsforge/core/mftag.h"

#include <QHash>

#include <utility>

namespace {

const QString KEY_VALUE_SEPARATOR = QStringLiteral("=");

bool sameText(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return a == b;
}

quint32 textHash(const QString &text)
{
    return text.isEmpty() ? 0u : quint32(qHash(text, 0));
}

} // namespace

MFTag::MFTag(const QString &text)
{
    const int separator = text.indexOf(KEY_VALUE_SEPARATOR);
    if (separator < 0) {
        key = text;
        value = text;
        return;
    }
    key = text.left(separator);
    value = text.mid(separator + KEY_VALUE_SEPARATOR.size());
}

MFTag::MFTag(QString key, QString value)
    : key(std::move(key))
    , value(std::move(value))
{
}

bool MFTag::isSet() const
{
    return !(key.isNull() && value.isNull());
}

QString MFTag::toString() const
{
    return QStringLiteral("key: %1, value: %2").arg(key, value);
}

bool MFTag::equals(const MFTag &other) const
{
    if (this == &other)
        return true;
    return sameText(key, other.key) && sameText(value, other.value);
}

uint MFTag::hashCode() const
{
    const quint32 result = 31u + textHash(key);
    return result * 31u + textHash(value);
}

uint qHash(const MFTag &tag, uint seed)
{
    return tag.hashCode() ^ seed;
}
