// Every writer of the program's files on a full disk (a file size limit: the disk takes the
// first bytes and refuses the rest, mostly at the last write, at the commit): the settings
// export, a theme given its hill-shading element, a file copy, an archive unpacked, the marker
// symbols, a page of the user guide and an imported icon. Each says that it failed, naming the
// file and the cause; the earlier file stays as it was and nothing else is left behind.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "app/userguide.h"
#include "genericonlinemap/utils.h"
#include "maps/styleimporter.h"
#include "maps/zipextractor.h"
#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"
#include "support/testzip.h"
#include "support/warningrecorder.h"
#include "tracks/garminsymbols.h"
#include "ui/iconlibrary.h"

namespace {

// Far below what each writer writes, far above nothing: the disk takes part of the file.
constexpr qint64 FULL_DISK_BYTES = 100;
const QByteArray EARLIER = "the earlier file, kept";
const QByteArray THEME = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                         "  <rule e=\"way\" k=\"highway\" v=\"*\"><line stroke=\"#ff0000\"/></rule>\n"
                         "</rendertheme>\n";

QByteArray text(int bytes)
{
    QByteArray result;
    for (int i = 0; result.size() < bytes; ++i)
        result += "row " + QByteArray::number(i) + '\n';
    return result;
}

QImage picture()
{
    QImage image(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 5, (x * y) % 256, 255));
    return image;
}

// One writer: its file (with the earlier content, or none), the folder that holds nothing else
// afterwards, and its write, which answers whether it called itself a success and the error
// text it returned (empty where it returns none and only logs).
struct WriterCase {
    QString file;
    QByteArray earlier;
    QString folder;
    std::function<bool(QString *error)> write;
};

} // namespace

class TestFullDiskWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void writerKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("settings export") << "settings";
        QTest::newRow("hill shading added to a theme") << "theme";
        QTest::newRow("file copy") << "copy";
        QTest::newRow("archive unpacked") << "archive";
        QTest::newRow("marker symbols") << "markers";
        QTest::newRow("user guide page") << "guide";
        QTest::newRow("icon import") << "icon";
    }
    void writerKeepsTheEarlierFile()
    {
        QFETCH(QString, writer);
        const WriterCase writerCase = prepare(writer);
        QVERIFY(!writerCase.file.isEmpty());
        const QStringList before = QDir(writerCase.folder).entryList(QDir::Files | QDir::Hidden);

        QString error;
        bool succeeded = true;
        QStringList warnings;
        {
            WarningRecorder recorder;
            FileSizeLimit fullDisk(FULL_DISK_BYTES);
            QVERIFY(fullDisk.isActive());
            succeeded = writerCase.write(&error);
            warnings = recorder.warnings();
        }

        QVERIFY2(!succeeded, "a write the disk refused was called a success");
        if (writerCase.earlier.isNull())
            QVERIFY(!QFile::exists(writerCase.file));
        else
            QCOMPARE(readTestFile(writerCase.file), writerCase.earlier);
        QCOMPARE(QDir(writerCase.folder).entryList(QDir::Files | QDir::Hidden), before);
        // What failed and where: the file, and the cause the disk gave.
        const QString said = (QStringList(error) + warnings).join(QLatin1Char('\n'));
        const QString failure = QDir::toNativeSeparators(writerCase.file) + QStringLiteral(": cannot be written: ");
        QVERIFY2(said.contains(failure), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("Unknown error")), qPrintable(said));
    }

private:
    WriterCase prepare(const QString &writer)
    {
        WriterCase writerCase;
        writerCase.earlier = EARLIER;
        const QString folder = m_dir.filePath(writer);
        if (!QDir().mkpath(folder))
            return WriterCase();
        writerCase.folder = folder;
        writerCase.file = folder + QStringLiteral("/written");
        if (writer == QLatin1String("settings")) {
            writerCase.write = [file = writerCase.file](QString *error) {
                return SettingsExportFile::write(GlobalSettings::instance(), file, error);
            };
        } else if (writer == QLatin1String("theme")) {
            writerCase.file += QStringLiteral(".xml");
            writerCase.earlier = THEME;
            writerCase.write = [file = writerCase.file](QString *) { return StyleImporter::addHillshading(file); };
        } else if (writer == QLatin1String("copy")) {
            const QString source = m_dir.filePath(QStringLiteral("copy-source.txt"));
            if (!writeTestFile(source, text(5000)))
                return WriterCase();
            writerCase.write = [source, file = writerCase.file](QString *) { return copyFile(source, file); };
        } else if (writer == QLatin1String("archive")) {
            // Small files, each buffered whole until its commit, as the symbols of a theme are.
            const QString archive = m_dir.filePath(QStringLiteral("symbols.zip"));
            if (!makeZip(archive, {{QStringLiteral("written"), text(3000)}, {QStringLiteral("next"), text(3000)}}))
                return WriterCase();
            writerCase.write = [archive, folder](QString *error) {
                ZipExtractor::Refusal refusal = ZipExtractor::ZR_None;
                const QStringList written =
                    ZipExtractor::extractZip(archive, folder, {}, false, true, 0, true, nullptr, error, &refusal);
                return written.size() == 2 && refusal == ZipExtractor::ZR_None;
            };
        } else if (writer == QLatin1String("markers")) {
            const QString background = m_dir.filePath(QStringLiteral("marker-background.png"));
            if (!picture().save(background))
                return WriterCase();
            writerCase.file = folder + QStringLiteral("/0.png");
            writerCase.write = [background, folder](QString *error) {
                return GarminSymbols::createMarkerIcons(background, QStringLiteral(":/none"), folder, error)
                       == GarminSymbols::names().size();
            };
        } else if (writer == QLatin1String("guide")) {
            // The guide's pages are in place; one of them differs and is written again.
            if (UserGuide::pageUrl(QLatin1String(UserGuide::MANUAL)).isEmpty())
                return WriterCase();
            writerCase.folder = UserGuide::folder();
            writerCase.file = UserGuide::folder() + QLatin1Char('/') + QLatin1String(UserGuide::MANUAL);
            writerCase.write = [](QString *) {
                return !UserGuide::pageUrl(QLatin1String(UserGuide::MANUAL)).isEmpty();
            };
        } else if (writer == QLatin1String("icon")) {
            // An icon takes a free name: there is no earlier file.
            const QString source = m_dir.filePath(QStringLiteral("hut.png"));
            if (!picture().save(source))
                return WriterCase();
            writerCase.earlier = QByteArray();
            writerCase.file = folder + QStringLiteral("/hut.png");
            writerCase.write = [source, folder](QString *) {
                const IconLibrary::ImportResult result = IconLibrary::importFiles({source}, folder, nullptr);
                qDeleteAll(result.entries);
                return result.failedFiles.isEmpty();
            };
        }
        if (!writerCase.write)
            return WriterCase();
        if (!writerCase.earlier.isNull() && !writeTestFile(writerCase.file, writerCase.earlier))
            return WriterCase();
        return writerCase;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFullDiskWrites)
#include "tst_fulldiskwrites.moc"
