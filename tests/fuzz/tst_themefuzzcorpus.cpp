#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

#include "support/testpaths.h"
#include "themefuzzentries.h"

namespace {

const QString THEMES = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool runEntry(const QByteArray &input, QString *failure)
{
    return fuzzRenderTheme(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()), failure);
}

} // namespace

// Runs every test theme (the seeds of fuzz_rendertheme) through the fuzz entry point, whole,
// cut short at every byte and with bytes flipped at random (fixed seeds), so that damaged
// themes never crash the parser and never get past its bounds, in every build.
class TestThemeFuzzCorpus : public QObject
{
    Q_OBJECT

private:
    QStringList m_themes;

private slots:
    void initTestCase()
    {
        // Damaged themes log a warning for nearly every element; the replay needs the result.
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge=false"));
        QDirIterator it(THEMES, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            m_themes.append(it.next());
        m_themes.sort();
        QVERIFY(m_themes.size() >= 10);
    }

    void replay()
    {
        for (const QString &path : qAsConst(m_themes)) {
            const QByteArray input = readFile(path);
            QVERIFY2(!input.isEmpty(), qPrintable(path));
            for (const int length : {input.size(), input.size() - 1, input.size() * 2 / 3, input.size() / 2, 100, 10}) {
                if (length < 0 || length > input.size())
                    continue;
                QString failure;
                QVERIFY2(runEntry(input.left(length), &failure),
                         qPrintable(QStringLiteral("%1, %2 bytes: %3").arg(path).arg(length).arg(failure)));
            }
        }
    }

    void everyTruncation()
    {
        const QByteArray input = readFile(THEMES + QStringLiteral("/handler/filtered-rule.xml"));
        QVERIFY(!input.isEmpty());
        for (int length = 0; length <= input.size(); ++length) {
            QString failure;
            QVERIFY2(runEntry(input.left(length), &failure),
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(length).arg(failure)));
        }
    }

    void byteFlips()
    {
        for (const QString &path : qAsConst(m_themes)) {
            const QByteArray original = readFile(path);
            for (quint32 seed = 1; seed <= 20; ++seed) {
                QRandomGenerator random(seed);
                QByteArray input = original;
                const int flips = 1 + int(random.bounded(8));
                for (int flip = 0; flip < flips; ++flip) {
                    const int at = int(random.bounded(input.size()));
                    input[at] = char(input.at(at) ^ (1 << random.bounded(8)));
                }
                QString failure;
                QVERIFY2(runEntry(input, &failure),
                         qPrintable(QStringLiteral("%1, seed %2: %3").arg(path).arg(seed).arg(failure)));
            }
        }
    }
};

QTEST_MAIN(TestThemeFuzzCorpus)
#include "tst_themefuzzcorpus.moc"
