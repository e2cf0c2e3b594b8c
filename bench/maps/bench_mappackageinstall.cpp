// Installing a map package costs about what unpacking it costs: the whole installation of a
// package of three Mapsforge map files (valid headers and incompressible padding, stored, not
// deflated) into a real map manager, against a bare loop over libzip that extracts the same
// entries into a folder and renames each file into the offline-maps folder on the same disk,
// in one run. The bare loop runs twice: as it is, and flushing each file to the disk as the
// extractor does before it renames a finished file into place. Also prints the time of the
// move step alone (renames on one volume). Goal: the installation within 1.3 times the bare
// extraction.
// Usage: bench_mappackageinstall [rounds] [megabytes]   (defaults 3 and 300)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <zip.h>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "benchmapfiles.h"
#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/vordanthismappackageparser.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {

using benchmaps::copyEntry;
using benchmaps::meanMilliseconds;
constexpr int MAP_COUNT = 3;

// Takes the progress dialogs of the installation and times the move step by its dialog.
class BenchManager : public AbstractManager
{
public:
    BenchManager()
    {
        connect(this, &AbstractManager::showProgressDialog, this, [this](ProgressObject *progress) {
            if (progress->title() != Translator::instance()->strCopyingFilesToLocalStorage())
                return;
            m_moveTimer.start();
            connect(progress, &ProgressObject::finished, this,
                    [this]() { moveMilliseconds += double(m_moveTimer.nsecsElapsed()) / 1e6; });
        });
    }
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

    double moveMilliseconds = 0;

private:
    QElapsedTimer m_moveTimer;
};

// The package: its manifest and the map files, every entry stored.
bool makePackage(const QString &packagePath, const QStringList &mapPaths)
{
    QJsonArray maps;
    for (int i = 0; i < mapPaths.size(); ++i)
        maps.append(QJsonObject{{"name", QStringLiteral("Bench %1").arg(i)},
                                {"file", QFileInfo(mapPaths.at(i)).fileName()},
                                {"uniqueId", QStringLiteral("bench-%1").arg(i)},
                                {"load_in_layer", -1}});
    const QByteArray manifest = QJsonDocument(QJsonObject{{"maps", maps}}).toJson();

    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(packagePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool ok = true;
    zip_source_t *source = zip_source_buffer(archive, manifest.constData(), zip_uint64_t(manifest.size()), 0);
    ok = source && zip_file_add(archive, "manifest.json", source, ZIP_FL_ENC_UTF_8) >= 0;
    for (const QString &mapPath : mapPaths) {
        if (!ok)
            break;
        source = zip_source_file(archive, QFile::encodeName(mapPath).constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(archive, QFile::encodeName(QFileInfo(mapPath).fileName()).constData(), source,
                                  ZIP_FL_ENC_UTF_8)
                   : -1;
        ok = index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

// The bare extraction: every entry of the archive copied into folder in blocks (flushed to the
// disk when sync is set), then renamed into target and removed.
bool extractBare(const QString &packagePath, const QString &folder, const QString &target, bool sync)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    QStringList written;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count && ok; ++index) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(index), 0));
        const QString file = folder + QLatin1Char('/') + name;
        ok = copyEntry(archive, index, file, sync);
        written << file;
    }
    zip_discard(archive);
    for (const QString &file : qAsConst(written)) {
        const QString moved = target + QLatin1Char('/') + QFileInfo(file).fileName();
        ok = QFile::rename(file, moved) && QFile::remove(moved) && ok;
    }
    return ok;
}

// One installation as the application manager runs it; the installed maps are then deleted
// with their files, so that every round installs anew.
bool installOnce(const QString &packagePath, MapManager *maps, BenchManager *manager)
{
    auto *parser = new VordanthisMapPackageParser;
    parser->setManagers(maps, nullptr);
    if (!parser->parse(packagePath)) {
        delete parser;
        return false;
    }
    QEventLoop loop;
    QObject::connect(
        parser, &AbstractActionParser::processingFinished, parser,
        [parser, &loop]() {
            parser->removeParserFile();
            parser->deleteLater();
            loop.quit();
        },
        Qt::QueuedConnection);
    parser->execute(manager);
    loop.exec();

    int installed = 0;
    for (int i = maps->mapFileListSource()->count() - 1; i >= 0; --i) {
        MapFileObject *map = maps->mapFileListSource()->at(i);
        if (map->getUniqueMapId().startsWith(QLatin1String("bench-"))) {
            ++installed;
            maps->deleteMap(map);
        }
    }
    return installed == MAP_COUNT;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;
    const qint64 size = (args.size() > 2 ? qMax(1, args.at(2).toInt()) : 300) * qint64(1000 * 1000);
    QTextStream out(stdout);

    GlobalSettings *settings = GlobalSettings::instance();
    QTemporaryDir dir;
    QStringList mapPaths;
    for (int i = 0; i < MAP_COUNT; ++i)
        mapPaths << dir.filePath(QStringLiteral("bench%1.map").arg(i));
    const QString packagePath = dir.filePath(QStringLiteral("bench.vpkg"));
    bool made = dir.isValid();
    for (int i = 0; i < MAP_COUNT && made; ++i)
        made = benchmaps::makeMap(mapPaths.at(i), size / MAP_COUNT, 20261214u + quint32(i));
    if (!made || !makePackage(packagePath, mapPaths)) {
        out << "could not make the package\n";
        return 1;
    }
    for (const QString &mapPath : qAsConst(mapPaths))
        QFile::remove(mapPath);

    DatabaseManager::init(dir.path(), QStringLiteral("maindb.sqlite"));
    if (!DatabaseManager::instance() || !DatabaseManager::instance()->isOpen()) {
        out << "could not open the database\n";
        return 1;
    }
    QDir().mkpath(settings->offlineMapsPath());
    QDir().mkpath(settings->mapCachePath());
    const QString bareFolder = settings->offlineMapsPath() + QStringLiteral("/bare");
    QDir().mkpath(bareFolder);
    MapManager maps(DatabaseManager::instance());
    BenchManager manager;

    out << "package of " << QFileInfo(packagePath).size() << " bytes (" << MAP_COUNT << " maps), " << rounds
        << " rounds each\n";
    const double bare = meanMilliseconds(
        rounds, [&] { return extractBare(packagePath, bareFolder, settings->offlineMapsPath(), false); });
    const double synced = meanMilliseconds(
        rounds, [&] { return extractBare(packagePath, bareFolder, settings->offlineMapsPath(), true); });
    const double install = meanMilliseconds(rounds, [&] { return installOnce(packagePath, &maps, &manager); });
    out << "installation " << QString::number(install, 'f', 1) << " ms (move step "
        << QString::number(manager.moveMilliseconds / (rounds + 1), 'f', 1) << " ms); bare extraction "
        << QString::number(bare, 'f', 1) << " ms, ratio " << QString::number(install / bare, 'f', 3)
        << "; flushed to the disk " << QString::number(synced, 'f', 1) << " ms, ratio "
        << QString::number(install / synced, 'f', 3) << "\n";
    QDir(settings->appRootPath()).removeRecursively();
    return 0;
}
