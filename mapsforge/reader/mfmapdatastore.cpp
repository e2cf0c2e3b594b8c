#include "mapsforge/reader/mfmapdatastore.h"

#include <QStringList>

#include "mapsforge/core/mapsforgelogging.h"

namespace {

const QChar NAME_SEPARATOR = QLatin1Char('\r');
const QChar CODE_SEPARATOR = QLatin1Char('\b');

} // namespace

MFMapDataStore::MFMapDataStore(const QString &preferredLanguage)
    : preferredLanguage(preferredLanguage)
{
}

MFMapDataStore::~MFMapDataStore() = default;

QSharedPointer<MFMapReadResult> MFMapDataStore::readLabels(const MFTile &tile)
{
    return readMapData(tile);
}

QSharedPointer<MFMapReadResult> MFMapDataStore::readLabels(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readTileByTile(upperLeft, lowerRight, &MFMapDataStore::readLabels);
}

QSharedPointer<MFMapReadResult> MFMapDataStore::readMapData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readTileByTile(upperLeft, lowerRight, &MFMapDataStore::readMapData);
}

QSharedPointer<MFMapReadResult> MFMapDataStore::readPoiData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readTileByTile(upperLeft, lowerRight, &MFMapDataStore::readPoiData);
}

QSharedPointer<MFMapReadResult> MFMapDataStore::readTileByTile(const MFTile &upperLeft, const MFTile &lowerRight,
                                                               SingleTileRead read)
{
    if (lowerRight.tileX < upperLeft.tileX || lowerRight.tileY < upperLeft.tileY) {
        qCWarning(lcMapsforge) << "upperLeft tile must be above and left of lowerRight tile";
        return {};
    }
    auto result = QSharedPointer<MFMapReadResult>::create();
    for (qint64 x = upperLeft.tileX; x <= lowerRight.tileX; ++x) {
        for (qint64 y = upperLeft.tileY; y <= lowerRight.tileY; ++y) {
            const MFTile tile(int(x), int(y), upperLeft.zoomLevel, upperLeft.tileSize);
            const QSharedPointer<MFMapReadResult> answer = (this->*read)(tile);
            if (answer)
                result->add(*answer, false);
        }
    }
    return result;
}

bool MFMapDataStore::wayAsLabelTagFilter(const QVector<MFTag> &) const
{
    return false;
}

QString MFMapDataStore::extract(const QString &text, const QString &language)
{
    // Blank (what trimmed() would empty, the separator being white space too) and whether it
    // has translations, in one pass and without making the trimmed copy.
    bool blank = true;
    bool separated = false;
    for (const QChar c : text) {
        if (c == NAME_SEPARATOR)
            separated = true;
        else if (blank && !c.isSpace())
            blank = false;
        if (separated && !blank)
            break;
    }
    if (blank)
        return QString();
    if (!separated)
        return text;
    const QVector<QStringRef> parts = text.splitRef(NAME_SEPARATOR);
    if (language.trimmed().isEmpty())
        return parts.first().toString();
    const bool languageHasRegion = language.contains(QLatin1Char('-')) || language.contains(QLatin1Char('_'));
    const QString lowerLanguage = language.toLower();
    QString fallback;
    bool haveFallback = false;
    for (int i = 1; i < parts.size(); ++i) {
        const QVector<QStringRef> entry = parts.at(i).split(CODE_SEPARATOR);
        if (entry.size() != 2)
            continue;
        const QStringRef &code = entry.at(0);
        if (code.compare(language, Qt::CaseInsensitive) == 0)
            return entry.at(1).toString();
        if (!haveFallback && !code.contains(QLatin1Char('-')) && languageHasRegion
            && lowerLanguage.startsWith(code.toString().toLower())) {
            fallback = entry.at(1).toString();
            haveFallback = true;
        }
    }
    return haveFallback ? fallback : parts.first().toString();
}

QString MFMapDataStore::extractLocalized(const QString &text) const
{
    return extract(text, preferredLanguage);
}
