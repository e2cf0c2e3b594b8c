#include "mappackagemanifestfuzzentries.h"

#include <QLoggingCategory>
#include <QStringList>

#include "maps/mappackagemanifest.h"

namespace {

// The file names an entry may hold: a plain name, or for elevation data also "*" and a plain
// name; an empty one only where the entry may lack a file (a multi map).
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool isLayer(int layer)
{
    return layer >= MapPackageManifest::noLayer && layer <= MapPackageManifest::overlayLayer;
}

// The entries of a manifest, one line each; the texts of the commands apart.
QStringList entriesOf(const MapPackageManifest &manifest)
{
    QStringList lines;
    if (manifest.hasMapPosition())
        lines << QStringLiteral("position:%1,%2,%3")
                     .arg(manifest.mapPositionLatitude())
                     .arg(manifest.mapPositionLongitude())
                     .arg(manifest.mapPositionZoom());
    lines << QStringLiteral("website:") + manifest.websiteUrl();
    for (const QString &name : manifest.elevationData())
        lines << QStringLiteral("elevation:") + name;
    for (const MapPackageManifest::ScriptEntry &entry : manifest.scripts())
        lines << QStringLiteral("script:%1|%2").arg(entry.scriptType).arg(entry.file);
    for (const MapPackageManifest::OverlayEntry &entry : manifest.overlays())
        lines << QStringLiteral("overlay:%1|%2|%3").arg(entry.file).arg(entry.load).arg(entry.uniqueId);
    for (const MapPackageManifest::StyleEntry &entry : manifest.styles())
        lines << QStringLiteral("style:%1|%2|%3").arg(entry.file).arg(entry.loadInLayer).arg(entry.uniqueId);
    for (const MapPackageManifest::MapEntry &entry : manifest.maps())
        lines << QStringLiteral("map:%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(entry.name, entry.file, entry.folder)
                     .arg(entry.isMultiMap)
                     .arg(entry.loadInLayer)
                     .arg(entry.uniqueId, entry.multiMapId)
                     .arg(entry.manifestIndex);
    return lines;
}

QStringList textsOf(const MapPackageManifest &manifest)
{
    return {manifest.preImportTitle(), manifest.preImportMessage(), manifest.postImportTitle(),
            manifest.postImportMessage()};
}

bool isEmpty(const MapPackageManifest &manifest)
{
    return !manifest.hasMapPosition() && manifest.websiteUrl().isEmpty() && manifest.elevationData().isEmpty()
           && manifest.scripts().isEmpty() && manifest.overlays().isEmpty() && manifest.styles().isEmpty()
           && manifest.maps().isEmpty() && textsOf(manifest).join(QString()).isEmpty();
}

// Why a read manifest breaks the reader's promises, or an empty text.
QString brokenPromise(const MapPackageManifest &manifest)
{
    const int entries = manifest.elevationData().size() + manifest.scripts().size() + manifest.overlays().size()
                        + manifest.styles().size() + manifest.maps().size();
    if (entries > MapPackageManifest::maxEntries)
        return QStringLiteral("%1 entries").arg(entries);
    if (manifest.hasMapPosition()
        && !(manifest.mapPositionLatitude() >= -90.0 && manifest.mapPositionLatitude() <= 90.0
             && manifest.mapPositionLongitude() >= -180.0 && manifest.mapPositionLongitude() <= 180.0
             && manifest.mapPositionZoom() >= MapPackageManifest::minZoom
             && manifest.mapPositionZoom() <= MapPackageManifest::maxZoom))
        return QStringLiteral("map position %1, %2, zoom %3")
            .arg(manifest.mapPositionLatitude())
            .arg(manifest.mapPositionLongitude())
            .arg(manifest.mapPositionZoom());
    for (const QString &name : manifest.elevationData()) {
        if (!isPlainFileName(name.startsWith(QLatin1Char('*')) ? name.mid(1) : name))
            return QStringLiteral("elevation entry \"%1\"").arg(name);
    }
    for (const MapPackageManifest::ScriptEntry &entry : manifest.scripts()) {
        if (!isPlainFileName(entry.file))
            return QStringLiteral("script \"%1\"").arg(entry.file);
    }
    for (const MapPackageManifest::OverlayEntry &entry : manifest.overlays()) {
        if (!isPlainFileName(entry.file))
            return QStringLiteral("overlay \"%1\"").arg(entry.file);
    }
    for (const MapPackageManifest::StyleEntry &entry : manifest.styles()) {
        if (!isPlainFileName(entry.file) || !isLayer(entry.loadInLayer))
            return QStringLiteral("style \"%1\" in layer %2").arg(entry.file).arg(entry.loadInLayer);
    }
    bool singleMapSeen = false;
    for (const MapPackageManifest::MapEntry &entry : manifest.maps()) {
        if (!isLayer(entry.loadInLayer))
            return QStringLiteral("map \"%1\" in layer %2").arg(entry.file).arg(entry.loadInLayer);
        if (entry.isMultiMap) {
            if (entry.uniqueId.isEmpty() || singleMapSeen || !(entry.file.isEmpty() || isPlainFileName(entry.file)))
                return QStringLiteral("multi map \"%1\" (\"%2\")").arg(entry.uniqueId, entry.file);
        } else if (!isPlainFileName(entry.file)) {
            return QStringLiteral("map \"%1\"").arg(entry.file);
        } else {
            singleMapSeen = true;
        }
    }
    return QString();
}

} // namespace

bool fuzzMapPackageManifest(const uint8_t *data, size_t size, QString *failure)
{
    // The reader's warnings are expected here; the checks are the fuzzer's.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.maps=false"));
        return true;
    }();
    Q_UNUSED(quiet)

    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(qMin<size_t>(size, size_t(INT_MAX))));
    MapPackageManifest first;
    MapPackageManifest second;
    MapPackageManifest other;
    const bool read = first.read(bytes, QStringLiteral("de"));
    const bool readAgain = second.read(bytes, QStringLiteral("de"));
    const bool readOther = other.read(bytes, QStringLiteral("en"));
    if (read != readAgain || read != readOther) {
        *failure = QStringLiteral("read %1, then %2, in another language %3").arg(read).arg(readAgain).arg(readOther);
        return false;
    }
    if (entriesOf(first) != entriesOf(second) || textsOf(first) != textsOf(second)) {
        *failure = QStringLiteral("two reads differ: %1 and %2")
                       .arg(entriesOf(first).join(QLatin1Char(' ')), entriesOf(second).join(QLatin1Char(' ')));
        return false;
    }
    if (entriesOf(first) != entriesOf(other)) {
        *failure = QStringLiteral("the entries depend on the language: %1 and %2")
                       .arg(entriesOf(first).join(QLatin1Char(' ')), entriesOf(other).join(QLatin1Char(' ')));
        return false;
    }
    if (!read) {
        if (!isEmpty(first)) {
            *failure = QStringLiteral("a refused manifest holds %1").arg(entriesOf(first).join(QLatin1Char(' ')));
            return false;
        }
        return true;
    }
    if (qint64(size) > MapPackageManifest::maxSize) {
        *failure = QStringLiteral("a manifest of %1 bytes read").arg(size);
        return false;
    }
    *failure = brokenPromise(first);
    return failure->isEmpty();
}
