#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QRegularExpressionMatchIterator>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include "support/testpaths.h"
#include "support/texttable.h"

// Checks the translators' catalogues in translations/ against the text table: every language
// lists every text of the table, translates each one, and keeps the placeholders ("%1",
// "{lat}") the program fills in.
namespace {

struct Entry {
    QString translation;
    QString type;
};

using Key = QPair<QString, QString>;

// The messages of the context "Translator" by (source, comment); language receives the
// catalogue's language attribute. An unreadable file leaves error set.
QHash<Key, Entry> readCatalogue(const QString &path, QString *language, QString *error)
{
    QHash<Key, Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("TS")) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            QString source;
            QString comment;
            Entry entry;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    entry.type = xml.attributes().value(QLatin1String("type")).toString();
                    entry.translation = xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (context == QLatin1String("Translator"))
                entries.insert({source, comment}, entry);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return entries;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(%\d+|\{[^{}\s]+\})"));
    QStringList found;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

QString describe(const TextTableRow &row)
{
    return row.name + QStringLiteral(" (\"") + row.text.left(40) + QStringLiteral("\")");
}

} // namespace

class TestTranslationCatalogues : public QObject
{
    Q_OBJECT

private:
    QVector<TextTableRow> m_rows;

    QHash<Key, Entry> catalogue(const QString &language)
    {
        QString declared;
        QString error;
        const QHash<Key, Entry> entries = readCatalogue(
            testpaths::source(VORDANTHIS_TRANSLATIONS_DIR "/vordanthis_%1.ts").arg(language), &declared, &error);
        [&] {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(declared, language);
        }();
        return entries;
    }

    static void languages()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"de", "es", "fr", "it", "nl", "zh"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // Names the first problems only: Qt Test cuts long failure messages.
    static void reportProblems(const QStringList &problems)
    {
        const int shown = 15;
        QString message = QStringLiteral("%1 problem(s):\n  ").arg(problems.size())
                          + problems.mid(0, shown).join(QStringLiteral("\n  "));
        if (problems.size() > shown)
            message += QStringLiteral("\n  ...");
        QVERIFY2(problems.isEmpty(), qPrintable(message));
    }

private slots:
    void initTestCase()
    {
        // Texts with the same source and comment share one catalogue entry: check it once.
        QSet<Key> seen;
        for (const TextTableRow &row : readTextTable(testpaths::source(VORDANTHIS_TEXT_TABLE))) {
            if (!seen.contains({row.text, row.comment})) {
                seen.insert({row.text, row.comment});
                m_rows.append(row);
            }
        }
        QVERIFY(!m_rows.isEmpty());
    }

    void everyTextListed_data() { languages(); }
    void everyTextListed()
    {
        QFETCH(QString, language);
        const QHash<Key, Entry> entries = catalogue(language);
        if (QTest::currentTestFailed())
            return;
        QStringList problems;
        for (const TextTableRow &row : qAsConst(m_rows)) {
            if (!entries.contains({row.text, row.comment}))
                problems << QStringLiteral("missing: ") + describe(row);
        }
        reportProblems(problems);
    }

    void everyTextTranslated_data() { languages(); }
    void everyTextTranslated()
    {
        QFETCH(QString, language);
        const QHash<Key, Entry> entries = catalogue(language);
        if (QTest::currentTestFailed())
            return;
        QStringList problems;
        for (const TextTableRow &row : qAsConst(m_rows)) {
            const auto entry = entries.constFind({row.text, row.comment});
            if (entry == entries.cend())
                continue;
            if (entry->translation.trimmed().isEmpty())
                problems << QStringLiteral("empty: ") + describe(row);
            else if (!entry->type.isEmpty())
                problems << QStringLiteral("marked %1: ").arg(entry->type) + describe(row);
        }
        reportProblems(problems);
    }

    void placeholdersKept_data() { languages(); }
    void placeholdersKept()
    {
        QFETCH(QString, language);
        const QHash<Key, Entry> entries = catalogue(language);
        if (QTest::currentTestFailed())
            return;
        QStringList problems;
        for (const TextTableRow &row : qAsConst(m_rows)) {
            const auto entry = entries.constFind({row.text, row.comment});
            if (entry == entries.cend() || entry->translation.isEmpty())
                continue;
            const QStringList english = placeholders(row.text);
            const QStringList translated = placeholders(entry->translation);
            for (const QString &placeholder : english) {
                if (translated.count(placeholder) < english.count(placeholder))
                    problems << QStringLiteral("lost %1: ").arg(placeholder) + describe(row);
            }
            for (const QString &placeholder : translated) {
                if (!english.contains(placeholder))
                    problems << QStringLiteral("unknown %1: ").arg(placeholder) + describe(row);
            }
        }
        problems.removeDuplicates();
        reportProblems(problems);
    }
};

QTEST_GUILESS_MAIN(TestTranslationCatalogues)
#include "tst_translationcatalogues.moc"
