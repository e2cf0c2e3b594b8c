#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"
#include "support/testfiles.h"
#include "support/warningrecorder.h"

namespace {

const QByteArray THEME_XML = "<rendertheme version=\"5\"/>";

class FakeMenuCallback : public MFXmlRenderThemeMenuCallback
{
public:
    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &) override { return {}; }
};

} // namespace

// Theme sources from a file or a resource: the folder images are resolved in, opening the
// XML again for every parse, refusing what cannot or must not be read, and the hash that
// tells a changed file apart.
class TestMFExternalRenderTheme : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_themePath;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("styles/dark")));
        m_themePath = m_dir.path() + QStringLiteral("/styles/dark/dark.xml");
        QVERIFY(writeTestFile(m_themePath, THEME_XML));
    }

    void relativePathPrefix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("file on disk") << m_themePath << QFileInfo(m_themePath).absolutePath();
        QTest::newRow("built-in theme") << ":/osmarender/osmarender.xml"
                                        << ":/osmarender";
        QTest::newRow("resource") << ":/vdtest/theme/theme.xml"
                                  << ":/vdtest/theme";
    }
    void relativePathPrefix()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, prefix);
        MFExternalRenderTheme source(new QFile(fileName), nullptr);
        QCOMPARE(source.getRelativePathPrefix(), prefix);
        QVERIFY(!source.getRelativePathPrefix().endsWith(QLatin1Char('/')));
    }

    void parsedTwice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("file on disk") << m_themePath;
        QTest::newRow("resource") << ":/vdtest/theme/theme.xml";
    }
    void parsedTwice()
    {
        QFETCH(QString, fileName);
        QFile expected(fileName);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray content = expected.readAll();

        WarningRecorder recorder;
        MFExternalRenderTheme source(new QFile(fileName), nullptr);
        for (int parse = 0; parse < 2; ++parse) {
            QIODevice *device = source.getRenderThemeAsStream();
            QVERIFY(device);
            QVERIFY(device->isOpen());
            QCOMPARE(source.getRenderThemeAsStream(), device);
            QCOMPARE(device->readAll(), content);
            device->close();
        }
        QVERIFY(recorder.warnings().isEmpty());
    }

    void unreadable_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("warnings");
        const QStringList opening{"Error opening MFExternalRenderTheme::getRenderThemeAsStream"};
        QTest::newRow("missing file") << m_dir.path() + "/none.xml" << qint64(-1) << opening;
        QTest::newRow("folder") << m_dir.path() + "/styles" << qint64(-1) << opening;
        const qint64 tooLarge = MFExternalRenderTheme::MAX_THEME_BYTES + 1;
        const QString large = m_dir.path() + "/large.xml";
        QTest::newRow("too large") << large << tooLarge
                                   << QStringList{QStringLiteral("render theme %1 is too large: %2 bytes, at most %3 "
                                                                 "are read")
                                                      .arg(large)
                                                      .arg(tooLarge)
                                                      .arg(MFExternalRenderTheme::MAX_THEME_BYTES)}
                                          + opening;
        QTest::newRow("largest read") << m_dir.path() + "/largest.xml" << MFExternalRenderTheme::MAX_THEME_BYTES
                                      << QStringList();
    }
    void unreadable()
    {
        QFETCH(QString, fileName);
        QFETCH(qint64, size);
        QFETCH(QStringList, warnings);
        if (size >= 0) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        }
        WarningRecorder recorder;
        MFExternalRenderTheme source(new QFile(fileName), nullptr);
        QIODevice *device = source.getRenderThemeAsStream();
        QVERIFY(device);
        QCOMPARE(recorder.warnings(), warnings);
        QCOMPARE(device->isOpen(), warnings.isEmpty());
        if (size >= 0)
            QFile::remove(fileName);
    }

    void withoutFile()
    {
        MFExternalRenderTheme source(nullptr, nullptr);
        QVERIFY(source.getRelativePathPrefix().isEmpty());
        QVERIFY(!source.getRenderThemeAsStream());
        QCOMPARE(source.getLastModifiedTime(), qint64(0));
        QCOMPARE(source.hashCode(), 31u * 31u);
    }

    void hashCode()
    {
        const QDateTime modified = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(0x123456789AB), Qt::UTC);
        QFile touch(m_themePath);
        QVERIFY(touch.open(QIODevice::ReadWrite));
        QVERIFY(touch.setFileTime(modified, QFileDevice::FileModificationTime));
        touch.close();

        MFExternalRenderTheme first(new QFile(m_themePath), nullptr);
        MFExternalRenderTheme second(new QFile(m_themePath), nullptr);
        QCOMPARE(first.getLastModifiedTime(), modified.toMSecsSinceEpoch());
        QCOMPARE(first.hashCode(), second.hashCode());
        const quint64 time = quint64(modified.toMSecsSinceEpoch());
        const quint32 expected =
            31u * (31u + quint32((time >> 32) ^ (time & 0xFFFFFFFFu))) + quint32(qHash(m_themePath, 0));
        QCOMPARE(first.hashCode(), expected);

        QVERIFY(touch.open(QIODevice::ReadWrite));
        QVERIFY(touch.setFileTime(modified.addSecs(60), QFileDevice::FileModificationTime));
        touch.close();
        MFExternalRenderTheme changed(new QFile(m_themePath), nullptr);
        QVERIFY(changed.hashCode() != first.hashCode());
    }

    void menuCallback()
    {
        FakeMenuCallback callback;
        FakeMenuCallback other;
        MFExternalRenderTheme source(new QFile(m_themePath), &callback);
        MFXmlRenderTheme &base = source;
        QCOMPARE(base.getMenuCallback(), &callback);
        base.setMenuCallback(&other);
        QCOMPARE(base.getMenuCallback(), &other);
        base.setMenuCallback(nullptr);
        QVERIFY(!base.getMenuCallback());
    }
};

QTEST_GUILESS_MAIN(TestMFExternalRenderTheme)
#include "tst_mfexternalrendertheme.moc"
