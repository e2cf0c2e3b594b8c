#include "mapsforge/poi/mfpoipointofinterest.h"

#include <QLocale>

#include "mapsforge/poi/mfpoicategory.h"

namespace {

const QString NAME_KEY = QStringLiteral("name");

// The value of the first tag (in set order) whose key equals key ignoring case.
bool findValue(const QSet<MFTag> &tags, const QString &key, QString *value)
{
    for (const MFTag &tag : tags) {
        if (tag.key.compare(key, Qt::CaseInsensitive) == 0) {
            *value = tag.value;
            return true;
        }
    }
    return false;
}

QString localizedNameKey(const QString &language)
{
    return QStringLiteral("name:%1").arg(language.toLower());
}

// The text before the first "-" or "_": "de" of "de_AT".
QString primaryLanguage(const QString &language)
{
    for (int i = 0; i < language.size(); ++i) {
        if (language.at(i) == QLatin1Char('-') || language.at(i) == QLatin1Char('_'))
            return language.left(i);
    }
    return language;
}

} // namespace

MFPoiPointOfInterest::MFPoiPointOfInterest(qint64 id, double latitude, double longitude, const QSet<MFTag> &tags,
                                           const QSet<MFPoiCategory *> &categories)
    : m_id(id)
    , m_latitude(latitude)
    , m_longitude(longitude)
    , m_tags(tags)
    , m_categories(categories)
{
}

MFPoiPointOfInterest::MFPoiPointOfInterest(qint64 id, double latitude, double longitude, const QString &name,
                                           MFPoiCategory *category)
    : m_id(id)
    , m_latitude(latitude)
    , m_longitude(longitude)
    , m_tags({MFTag(NAME_KEY, name)})
{
    if (category)
        m_categories.insert(category);
}

void MFPoiPointOfInterest::setValues(qint64 id, double latitude, double longitude, const QSet<MFTag> &tags,
                                     const QSet<MFPoiCategory *> &categories)
{
    m_id = id;
    m_latitude = latitude;
    m_longitude = longitude;
    m_tags = tags;
    m_categories = categories;
}

MFLatLong MFPoiPointOfInterest::getLatLong() const
{
    return MFLatLong(m_latitude, m_longitude);
}

MFPoiCategory *MFPoiPointOfInterest::getCategory() const
{
    return m_categories.isEmpty() ? nullptr : *m_categories.cbegin();
}

QString MFPoiPointOfInterest::getName(const QString &language) const
{
    QString value;
    if (!language.trimmed().isEmpty()) {
        if (findValue(m_tags, localizedNameKey(language), &value))
            return value;
        if (findValue(m_tags, localizedNameKey(primaryLanguage(language)), &value))
            return value;
    }
    if (findValue(m_tags, NAME_KEY, &value))
        return value;
    return QString();
}

QString MFPoiPointOfInterest::getName() const
{
    const QString bcp47 = QLocale().bcp47Name();
    return getName(bcp47.section(QLatin1Char('-'), 0, 0));
}

bool MFPoiPointOfInterest::equals(const MFPoiPointOfInterest *other) const
{
    if (this == other)
        return true;
    return other && m_id == other->m_id;
}

QString MFPoiPointOfInterest::toString() const
{
    QString text = QStringLiteral("POI: (%1,%2) %3")
                       .arg(QString::number(m_latitude, 'g', 6), QString::number(m_longitude, 'g', 6),
                            QString::number(m_tags.size()));
    for (const MFPoiCategory *category : m_categories)
        text += QLatin1Char(' ') + QString::number(category->getId());
    return text;
}
