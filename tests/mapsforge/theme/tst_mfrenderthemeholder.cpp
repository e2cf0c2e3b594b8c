#include <QFile>
#include <QTest>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/recordinggraphicfactory.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/themedescription.h"
#include "support/testpaths.h"

namespace {

/// A theme file that counts how often the parser asks for its XML.
class CountingRenderTheme : public MFExternalRenderTheme
{
public:
    explicit CountingRenderTheme(const QString &fileName)
        : MFExternalRenderTheme(new QFile(fileName), nullptr)
    {
    }
    QIODevice *getRenderThemeAsStream() override
    {
        ++opens;
        return MFExternalRenderTheme::getRenderThemeAsStream();
    }

    int opens = 0;
};

} // namespace

// The holder parses its theme on the first get and keeps it; while the source yields no
// theme, every get tries again.
class TestMFRenderThemeHolder : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<RecordingGraphicFactory> m_factory = QSharedPointer<RecordingGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();

private slots:
    void missingThemeParsedAgain()
    {
        const auto source = QSharedPointer<CountingRenderTheme>::create(
            testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/absent.xml"));
        MFRenderThemeHolder holder(m_factory, source, m_displayModel);
        MapsforgeWarnings recorder;
        QVERIFY(!holder.get());
        QVERIFY(recorder.take().contains(QStringLiteral("missing element: rules")));
        QVERIFY(!holder.getContextTheme());
        QCOMPARE(source->opens, 2);
    }

    void themeParsedOnce()
    {
        const auto source = QSharedPointer<CountingRenderTheme>::create(
            testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/theme.xml"));
        MFRenderThemeHolder holder(m_factory, source, m_displayModel);
        const QSharedPointer<MFRenderTheme> theme = holder.get();
        QCOMPARE(describeTheme(theme), QStringLiteral("rule[line@0] levels 1"));
        QCOMPARE(holder.get(), theme);
        QCOMPARE(holder.getContextTheme(), theme.staticCast<MFRenderContextTheme>());
        QCOMPARE(source->opens, 1);
    }

    void resourceThemeFindsItsSymbol()
    {
        const auto source =
            QSharedPointer<CountingRenderTheme>::create(QStringLiteral(":/vdtest/theme/symbol-theme.xml"));
        MFRenderThemeHolder holder(m_factory, source, m_displayModel);
        MapsforgeWarnings recorder;
        QCOMPARE(describeTheme(holder.get()), QStringLiteral("rule[symbol(cafe) caption] levels 0"));
        QCOMPARE(recorder.take(), QStringList());
        QCOMPARE(m_factory->calls.size(), 1);
        QCOMPARE(m_factory->calls.first().fileName, QStringLiteral(":/vdtest/theme/symbol.svg"));
        QVERIFY(m_factory->calls.first().open);
    }
};

QTEST_MAIN(TestMFRenderThemeHolder)
#include "tst_mfrenderthemeholder.moc"
