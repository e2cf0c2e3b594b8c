// Draws the built-in Garmin waypoint symbol images at build time: a 22 x 22 plain symbol per
// symbol name and a 64 x 64 map marker made from it over a marker background, with the
// resource file that embeds both folders.
//
// Usage: garminsymbolgenerator <symbol glyph table> <font glyph table> <icon font> <output folder>
//        <resource file>
//
// A plain symbol is drawn from its name: "<Shape>, <colour>" names (Diamond, Square, Circle,
// Oval, Rectangle, Triangle, Block, Pin, Flag) give a coloured shape, "Letter X, <colour>" and
// "Number N, <colour>" the character on a coloured disc, "Navaid, <colour>[/<colour>]" a buoy
// in its colours, names of the symbol glyph table the icon-font glyph on a white tile, and any
// other name a neutral dot. Runs on the offscreen platform; exits with 1 on any failure.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

#include "platform/file/filewriter.h"
#include "platform/file/pngfilewriter.h"
#include "tracks/garminsymbols.h"
#include "ui/generatortable.h"

namespace {

constexpr int PLAIN_SIZE = 22;
constexpr int MARKER_SIZE = 64;

bool fail(const QString &message)
{
    std::fprintf(stderr, "garminsymbolgenerator: %s\n", qPrintable(message));
    return false;
}

/// Rows of a tab-separated table without comment lines: first column to second column.
bool readTable(const QString &path, QHash<QString, QString> *table)
{
    QList<QStringList> rows;
    if (!generatortable::readRows(path, &rows))
        return fail(QStringLiteral("cannot read %1").arg(path));
    for (const QStringList &fields : qAsConst(rows)) {
        if (fields.size() < 2)
            return fail(QStringLiteral("%1: a row without a tab: %2").arg(path, fields.join(QLatin1Char('\t'))));
        table->insert(fields.at(0), fields.at(1).trimmed());
    }
    return true;
}

QColor namedColour(const QString &name)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("Red"), QColor(0xd3, 0x2f, 0x2f)},    {QStringLiteral("Green"), QColor(0x2e, 0x9d, 0x3c)},
        {QStringLiteral("Blue"), QColor(0x1f, 0x5f, 0xd0)},   {QStringLiteral("White"), QColor(0xfa, 0xfa, 0xfa)},
        {QStringLiteral("Black"), QColor(0x21, 0x21, 0x21)},  {QStringLiteral("Amber"), QColor(0xff, 0xb3, 0x00)},
        {QStringLiteral("Orange"), QColor(0xef, 0x6c, 0x00)}, {QStringLiteral("Violet"), QColor(0x7b, 0x1f, 0xa2)},
    };
    return colours.value(name);
}

QPen outline(const QColor &fill)
{
    const QColor border = fill.lightness() > 200 ? QColor(0x42, 0x42, 0x42) : fill.darker(170);
    return QPen(border, 1.2);
}

bool drawShape(QPainter &painter, const QString &shape, const QColor &colour)
{
    painter.setPen(outline(colour));
    painter.setBrush(colour);
    if (shape == QLatin1String("Diamond")) {
        painter.drawPolygon(QPolygonF({{11, 1.5}, {20.5, 11}, {11, 20.5}, {1.5, 11}}));
    } else if (shape == QLatin1String("Square")) {
        painter.drawRect(QRectF(3.5, 3.5, 15, 15));
    } else if (shape == QLatin1String("Circle")) {
        painter.drawEllipse(QRectF(2.5, 2.5, 17, 17));
    } else if (shape == QLatin1String("Oval")) {
        painter.drawEllipse(QRectF(1.5, 5.5, 19, 11));
    } else if (shape == QLatin1String("Rectangle")) {
        painter.drawRect(QRectF(1.5, 6.5, 19, 9));
    } else if (shape == QLatin1String("Triangle")) {
        painter.drawPolygon(QPolygonF({{11, 2}, {20.5, 19.5}, {1.5, 19.5}}));
    } else if (shape == QLatin1String("Block")) {
        painter.drawRect(QRectF(2.5, 7.5, 12, 12));
        painter.setBrush(colour.lighter(130));
        painter.drawPolygon(QPolygonF({{2.5, 7.5}, {7.5, 2.5}, {19.5, 2.5}, {14.5, 7.5}}));
        painter.setBrush(colour.darker(130));
        painter.drawPolygon(QPolygonF({{14.5, 7.5}, {19.5, 2.5}, {19.5, 14.5}, {14.5, 19.5}}));
    } else if (shape == QLatin1String("Pin")) {
        painter.setPen(QPen(QColor(0x61, 0x61, 0x61), 1.6));
        painter.drawLine(QPointF(11, 10), QPointF(11, 21));
        painter.setPen(outline(colour));
        painter.drawEllipse(QRectF(5.5, 1.5, 11, 11));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawEllipse(QRectF(8, 4, 3.5, 3.5));
    } else if (shape == QLatin1String("Flag")) {
        painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.6));
        painter.drawLine(QPointF(4, 2), QPointF(4, 21));
        painter.setPen(outline(colour));
        painter.drawPolygon(QPolygonF({{4.8, 2.5}, {19.5, 6.5}, {4.8, 11.5}}));
    } else {
        return false;
    }
    return true;
}

void drawCharacterDisc(QPainter &painter, const QString &character, const QColor &colour)
{
    painter.setPen(outline(colour));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(colour.lightness() > 200 ? QColor(0x21, 0x21, 0x21) : Qt::white);
    painter.drawText(QRectF(0, 0, PLAIN_SIZE, PLAIN_SIZE), Qt::AlignCenter, character);
}

void drawNavaid(QPainter &painter, const QStringList &colours)
{
    const QColor first = namedColour(colours.value(0));
    const QColor second = colours.size() > 1 ? namedColour(colours.at(1)) : first;
    const QRectF body(4.5, 4.5, 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(first);
    painter.drawPie(body, 90 * 16, 180 * 16);
    painter.setBrush(second);
    painter.drawPie(body, 270 * 16, 180 * 16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.2));
    painter.drawEllipse(body);
    painter.drawLine(QPointF(11, 0.5), QPointF(11, 4.5));
    painter.drawLine(QPointF(11, 17.5), QPointF(11, 21.5));
}

void drawGlyph(QPainter &painter, const QString &family, uint codePoint)
{
    painter.setPen(QPen(QColor(0x75, 0x75, 0x75), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 4, 4);
    QFont font(family);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(0x1a, 0x3c, 0x6e));
    painter.drawText(QRectF(0, 0, PLAIN_SIZE, PLAIN_SIZE), Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
}

void drawNeutralDot(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.2));
    painter.setBrush(QColor(0x9e, 0x9e, 0x9e));
    painter.drawEllipse(QRectF(6.5, 6.5, 9, 9));
}

QImage plainSymbol(const QString &name, const QHash<QString, uint> &glyphs, const QString &fontFamily)
{
    QImage image(PLAIN_SIZE, PLAIN_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    static const QRegularExpression characterName(QStringLiteral("^(?:Letter|Number) (\\w), (\\w+)$"));
    const int comma = name.indexOf(QStringLiteral(", "));
    const QString base = comma < 0 ? name : name.left(comma);
    const QString colourText = comma < 0 ? QString() : name.mid(comma + 2);
    const QRegularExpressionMatch character = characterName.match(name);
    const QColor colour = namedColour(colourText);
    if (character.hasMatch() && namedColour(character.captured(2)).isValid()) {
        drawCharacterDisc(painter, character.captured(1), namedColour(character.captured(2)));
        return image;
    }
    if (base == QLatin1String("Navaid")) {
        drawNavaid(painter, colourText.split(QLatin1Char('/')));
        return image;
    }
    if (base == QLatin1String("Dot") && colour.isValid()) {
        painter.setPen(outline(colour));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(6.5, 6.5, 9, 9));
        return image;
    }
    if (colour.isValid() && drawShape(painter, base, colour))
        return image;
    if (glyphs.contains(name))
        drawGlyph(painter, fontFamily, glyphs.value(name));
    else
        drawNeutralDot(painter);
    return image;
}

/// A white rounded tile framing the symbol's place, over a point at the bottom centre.
QImage markerBackground()
{
    QImage image(MARKER_SIZE, MARKER_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = GarminSymbols::MARKER_SYMBOL_X - 4;
    const qreal top = GarminSymbols::MARKER_SYMBOL_Y - 4;
    const qreal size = PLAIN_SIZE + 8;
    const qreal centre = left + size / 2;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(QPointF(centre, 60), 7, 2.5);

    QPainterPath body;
    body.addRoundedRect(QRectF(left, top, size, size), 6, 6);
    QPainterPath point;
    point.moveTo(centre - 7, top + size - 1);
    point.lineTo(centre, 59);
    point.lineTo(centre + 7, top + size - 1);
    point.closeSubpath();
    painter.setPen(QPen(QColor(0x37, 0x47, 0x4f), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(body.united(point));
    return image;
}

bool writeImage(const QImage &image, const QString &path)
{
    QString error;
    return writePngFile(image, path, &error) || fail(error);
}

bool writeResourceFile(const QString &path, const QString &outputFolder)
{
    QString text;
    QTextStream out(&text);
    out << "<RCC>\n";
    for (const char *folder : {"garmin", "garmin_plain"}) {
        out << "  <qresource prefix=\"/data/" << folder << "\">\n";
        for (int index = 0; index < GarminSymbols::names().size(); ++index)
            out << "    <file alias=\"" << index << ".png\">"
                << QDir(outputFolder).filePath(QStringLiteral("%1/%2.png").arg(QLatin1String(folder)).arg(index))
                << "</file>\n";
        out << "  </qresource>\n";
    }
    out << "</RCC>\n";
    out.flush();
    QString error;
    return FileWriter::writeFile(path, text.toUtf8(), &error) || fail(error);
}

bool generate(const QStringList &arguments)
{
    if (arguments.size() != 6)
        return fail(QStringLiteral("usage: garminsymbolgenerator <symbol glyphs> <font glyphs> <font> <output> <qrc>"));
    QHash<QString, QString> symbolGlyphs;
    QHash<QString, QString> fontGlyphs;
    if (!readTable(arguments.at(1), &symbolGlyphs) || !readTable(arguments.at(2), &fontGlyphs))
        return false;
    const int fontId = QFontDatabase::addApplicationFont(arguments.at(3));
    if (fontId < 0)
        return fail(QStringLiteral("cannot load the icon font %1").arg(arguments.at(3)));
    const QString fontFamily = QFontDatabase::applicationFontFamilies(fontId).value(0);

    QHash<QString, uint> glyphs;
    for (auto it = symbolGlyphs.cbegin(); it != symbolGlyphs.cend(); ++it) {
        if (!GarminSymbols::names().contains(it.key()))
            return fail(QStringLiteral("%1 is not a symbol name").arg(it.key()));
        bool ok = false;
        const uint codePoint = fontGlyphs.value(it.value()).toUInt(&ok, 16);
        if (!ok)
            return fail(QStringLiteral("%1: the glyph %2 is not in the font's table").arg(it.key(), it.value()));
        glyphs.insert(it.key(), codePoint);
    }

    const QDir output(arguments.at(4));
    const QString plainFolder = output.filePath(QStringLiteral("garmin_plain"));
    const QString markerFolder = output.filePath(QStringLiteral("garmin"));
    if (!QDir().mkpath(plainFolder) || !QDir().mkpath(markerFolder))
        return fail(QStringLiteral("cannot create the folders in %1").arg(output.path()));
    const QStringList &names = GarminSymbols::names();
    for (int index = 0; index < names.size(); ++index) {
        const QString path = QDir(plainFolder).filePath(QStringLiteral("%1.png").arg(index));
        if (!writeImage(plainSymbol(names.at(index), glyphs, fontFamily), path))
            return false;
    }
    const QString backgroundPath = output.filePath(QStringLiteral("marker_background.png"));
    if (!writeImage(markerBackground(), backgroundPath))
        return false;
    QString error;
    if (GarminSymbols::createMarkerIcons(backgroundPath, plainFolder, markerFolder, &error) != names.size())
        return fail(QStringLiteral("cannot write the markers into %1: %2").arg(markerFolder, error));
    return writeResourceFile(arguments.at(5), output.path());
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    return generate(app.arguments()) ? 0 : 1;
}
