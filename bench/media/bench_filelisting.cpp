// The file browser's listing of one folder of 10,000 files through FileManager::reloadFiles,
// sorted by name through its view, against QDir::entryInfoList alone on the same folder with
// the same filter; prints each, the best of five runs, and their ratio. The bare listing reads
// names and kinds only, while the browser needs one stat of each entry for its size and date
// and sorts the names in the user's language: so it also prints the bare listing plus every
// entry's size (one stat each), and that plus a std::stable_sort of the names by
// QString::localeAwareCompare, the whole work of the browser without its items and view
// (goal: the browser within 2 times that and under 200 ms).
// Usage: bench_filelisting [file count]   (default 10000)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/waypoints/fastestrun.h"
#include "media/filemanager.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(QStringLiteral("track_%1.gpx").arg((i * 7919) % count, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("x", 1);
    }

    int bareCount = 0;
    const auto none = [] {};
    const double bare = fastestRun(5, none, [&] {
        bareCount = QDir(dir.path())
                        .entryInfoList(QDir::AllDirs | QDir::Drives | QDir::Dirs | QDir::Files, QDir::NoSort)
                        .size();
    });

    qint64 totalSize = 0;
    const double withSizes = fastestRun(5, none, [&] {
        totalSize = 0;
        const QFileInfoList entries =
            QDir(dir.path()).entryInfoList(QDir::AllDirs | QDir::Drives | QDir::Dirs | QDir::Files, QDir::NoSort);
        for (const QFileInfo &entry : entries)
            totalSize += entry.size();
    });

    QStringList sortedNames;
    const double withSort = fastestRun(5, none, [&] {
        totalSize = 0;
        const QFileInfoList entries =
            QDir(dir.path()).entryInfoList(QDir::AllDirs | QDir::Drives | QDir::Dirs | QDir::Files, QDir::NoSort);
        std::vector<std::pair<bool, QString>> names;
        names.reserve(size_t(entries.size()));
        for (const QFileInfo &entry : entries) {
            totalSize += entry.size();
            names.emplace_back(entry.isDir(), entry.fileName());
        }
        // Folders first, then by name, as the browser's default order.
        std::stable_sort(names.begin(), names.end(), [](const auto &left, const auto &right) {
            if (left.first != right.first)
                return left.first;
            return QString::localeAwareCompare(left.second, right.second) < 0;
        });
        sortedNames.clear();
        for (const auto &name : names)
            sortedNames.append(name.second);
    });

    FileManager manager;
    manager.fileList()->setSorting(SortedFileItemList::ST_Name, true);
    manager.set_path(dir.path());
    const double listing = fastestRun(
        5, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); },
        [&] { QMetaObject::invokeMethod(&manager, "reloadFiles"); });

    QTextStream out(stdout);
    out << "files: " << count << " (" << bareCount << " entries with . and ..)\n";
    out << "QDir::entryInfoList:       " << bare << " ms\n";
    out << "  with every size:         " << withSizes << " ms (ratio " << withSizes / bare << ")\n";
    out << "  with every size, sorted: " << withSort << " ms (ratio " << withSort / bare << ")\n";
    out << "reloadFiles, sorted view:  " << listing << " ms (ratio " << listing / bare << ", to the sorted listing "
        << listing / withSort << ", " << manager.fileList()->rowCount() << " rows, first "
        << manager.fileList()->get(1)->readableFilename() << ")\n";
    return 0;
}
