#include <QFile>
#include <QFontDatabase>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QTest>

#include "support/requiredtool.h"
#include "ui/fontawesomesymbols.h"

namespace {

const char *const FONT_CSS = "/usr/share/fonts-font-awesome/css/font-awesome.css";

// The icon name of a property: "$fa_bus" and "fa_bus" both name the icon "bus".
QString iconName(const QString &property)
{
    QString name = property;
    if (name.startsWith(QLatin1Char('$')))
        name.remove(0, 1);
    return name.mid(3).replace(QLatin1Char('_'), QLatin1Char('-'));
}

} // namespace

class TestFontAwesomeSymbols : public QObject
{
    Q_OBJECT

private slots:
    void glyphs_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<uint>("codePoint");

        QTest::newRow("plus") << QByteArray("fa_plus") << 0xF067u;
        QTest::newRow("check") << QByteArray("fa_check") << 0xF00Cu;
        QTest::newRow("trash") << QByteArray("fa_trash") << 0xF1F8u;
        QTest::newRow("map marker") << QByteArray("fa_map_marker") << 0xF041u;
        QTest::newRow("first") << QByteArray("fa_glass") << 0xF000u;
        QTest::newRow("last of the range") << QByteArray("fa_meanpath") << 0xF20Cu;
        QTest::newRow("remove alias") << QByteArray("fa_remove") << 0xF00Du;
        QTest::newRow("times") << QByteArray("fa_times") << 0xF00Du;
        QTest::newRow("life saver alias") << QByteArray("fa_life_saver") << 0xF1CDu;
        QTest::newRow("support alias") << QByteArray("fa_support") << 0xF1CDu;
        QTest::newRow("gear") << QByteArray("fa_gear") << 0xF013u;
        QTest::newRow("cog") << QByteArray("fa_cog") << 0xF013u;
        QTest::newRow("bus") << QByteArray("$fa_bus") << 0xF207u;
        QTest::newRow("calculator") << QByteArray("$fa_calculator") << 0xF1ECu;
        QTest::newRow("battery full") << QByteArray("fa_battery_full") << 0xF240u;
        QTest::newRow("map") << QByteArray("fa_map") << 0xF279u;
        QTest::newRow("pied piper") << QByteArray("fa_pied_piper") << 0xF1A7u;
    }

    void glyphs()
    {
        QFETCH(QByteArray, property);
        QFETCH(uint, codePoint);
        FontAwesomeSymbols symbols;
        const QString glyph = symbols.property(property.constData()).toString();
        QCOMPARE(glyph.size(), 1);
        QCOMPARE(uint(glyph.at(0).unicode()), codePoint);
    }

    void shapeOfTheTable()
    {
        const QMetaObject &meta = FontAwesomeSymbols::staticMetaObject;
        const int first = meta.propertyOffset();
        QCOMPARE(meta.propertyCount() - first, 559);
        QSet<QString> glyphs;
        int inRange = 0;
        QStringList names;
        FontAwesomeSymbols symbols;
        for (int i = first; i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVERIFY(property.isConstant());
            QVERIFY(!property.isWritable());
            names << QString::fromLatin1(property.name());
            const QString glyph = property.read(&symbols).toString();
            QCOMPARE(glyph.size(), 1);
            glyphs.insert(glyph);
            if (glyph.at(0).unicode() >= 0xF000 && glyph.at(0).unicode() <= 0xF20C)
                ++inRange;
        }
        QCOMPARE(glyphs.size(), 491);
        QCOMPARE(inRange, 547);
        QVERIFY(!names.contains(QStringLiteral("fa_bus")));
        QVERIFY(!names.contains(QStringLiteral("fa_calculator")));
        QCOMPARE(names.first(), QStringLiteral("fa_adjust"));
        QCOMPARE(names.last(), QStringLiteral("fa_youtube_square"));
        const int empty = names.indexOf(QStringLiteral("fa_battery_empty"));
        QCOMPARE(names.mid(empty, 5), QStringList({"fa_battery_empty", "fa_battery_quarter", "fa_battery_half",
                                                   "fa_battery_three_quarters", "fa_battery_full"}));
    }

    void instanceIsSharedUntilDeleted()
    {
        QPointer<FontAwesomeSymbols> first = FontAwesomeSymbols::instance();
        QVERIFY(first);
        QCOMPARE(FontAwesomeSymbols::instance(), first.data());
        QCOMPARE(first->parent(), nullptr);
        delete first.data();
        FontAwesomeSymbols *second = FontAwesomeSymbols::instance();
        QVERIFY(second);
        QCOMPARE(FontAwesomeSymbols::instance(), second);
        delete second;
    }

    void fontIsCompiledIn()
    {
        FontAwesomeSymbols symbols;
        QFile font(QStringLiteral(":/qml/FontAwesome/fontawesome-webfont.ttf"));
        QVERIFY(font.open(QIODevice::ReadOnly));
        const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
        QVERIFY(id >= 0);
        QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
    }

    // The table against the code points of the font's own style sheet (Font Awesome 4.7 in Debian,
    // which keeps the 4.4 code points; only "pied-piper" took a new one and the old icon became
    // "pied-piper-pp").
    void matchesTheFontStyleSheet()
    {
        QFile css(QString::fromLatin1(FONT_CSS));
        REQUIRE_INSTALLED(css.exists(),
                          QStringLiteral("The style sheet of fonts-font-awesome (%1)").arg(css.fileName()));
        QVERIFY(css.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(css.readAll());
        QHash<QString, uint> codes;
        const QRegularExpression block(
            QStringLiteral("((?:\\.fa-[a-z0-9-]+:before,?\\s*)+)\\{\\s*content:\\s*\"\\\\([0-9a-f]+)\""));
        const QRegularExpression selector(QStringLiteral("\\.fa-([a-z0-9-]+):before"));
        for (auto blocks = block.globalMatch(text); blocks.hasNext();) {
            const QRegularExpressionMatch match = blocks.next();
            const uint code = match.captured(2).toUInt(nullptr, 16);
            for (auto names = selector.globalMatch(match.captured(1)); names.hasNext();)
                codes.insert(names.next().captured(1), code);
        }
        QVERIFY(codes.size() > 557);
        const QHash<QString, QString> renamedSince44{{QStringLiteral("pied-piper"), QStringLiteral("pied-piper-pp")}};

        FontAwesomeSymbols symbols;
        const QMetaObject &meta = FontAwesomeSymbols::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QString property = QString::fromLatin1(meta.property(i).name());
            const QString icon = renamedSince44.value(iconName(property), iconName(property));
            QVERIFY2(codes.contains(icon), qPrintable(property));
            QCOMPARE(uint(meta.property(i).read(&symbols).toString().at(0).unicode()), codes.value(icon));
        }
    }
};

QTEST_MAIN(TestFontAwesomeSymbols)
#include "tst_fontawesomesymbols.moc"
