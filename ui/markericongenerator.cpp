// Draws the built-in icon images of ":/images/" at build time, from the table of the images
// (ui/markericons.tsv), and writes the resource file that embeds them together with the icon
// font.
//
// Usage: markericongenerator <image table> <font glyph table> <icon font> <output folder>
//        <resource file>
//
// A pin is a map pin of 64 x 64 pixels whose point is the bottom centre: its round head
// shows the row's symbol (an icon-font glyph or a letter) in the pin's colour on white, or a
// white dot when the row names none. An arrow points up, a chevron (16 x 16) points right, a
// disc shows its symbol in white. Runs on the offscreen platform; exits with 1 on any failure.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

#include "platform/file/filewriter.h"
#include "platform/file/pngfilewriter.h"
#include "ui/generatortable.h"

namespace {

constexpr int PIN_SIZE = 64;
constexpr int CHEVRON_SIZE = 16;
const QString TEXT_SYMBOL = QStringLiteral("text:");

struct ImageRow {
    QString name;
    QString shape;
    QColor colour;
    QString symbol;
};

bool fail(const QString &message)
{
    std::fprintf(stderr, "markericongenerator: %s\n", qPrintable(message));
    return false;
}

bool readRows(const QString &path, QList<QStringList> *rows)
{
    return generatortable::readRows(path, rows) || fail(QStringLiteral("cannot read %1").arg(path));
}

/// What a pin's head or a disc shows, drawn centred in box.
struct Symbol {
    QString text;
    QFont font;

    void draw(QPainter &painter, const QRectF &box, const QColor &colour) const
    {
        if (text.isEmpty())
            return;
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, text);
    }
};

QImage pin(const QColor &colour, const Symbol &symbol)
{
    QImage image(PIN_SIZE, PIN_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(PIN_SIZE / 2.0, 24);
    const qreal radius = 19;

    QPainterPath head;
    head.addEllipse(centre, radius, radius);
    QPainterPath point;
    point.moveTo(centre.x() - radius * 0.72, centre.y() + radius * 0.69);
    point.lineTo(centre.x(), PIN_SIZE - 1.5);
    point.lineTo(centre.x() + radius * 0.72, centre.y() + radius * 0.69);
    point.closeSubpath();
    painter.setPen(QPen(colour.darker(160), 1.5));
    painter.setBrush(colour);
    painter.drawPath(head.united(point));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (symbol.text.isEmpty()) {
        painter.drawEllipse(centre, radius * 0.4, radius * 0.4);
        return image;
    }
    const qreal inner = radius - 4;
    painter.drawEllipse(centre, inner, inner);
    symbol.draw(painter, QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), colour);
    return image;
}

QImage arrow(const QColor &colour)
{
    QImage image(PIN_SIZE, PIN_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1.5));
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({{32, 6.4}, {57.6, 57.6}, {32, 44.8}, {6.4, 57.6}}));
    return image;
}

QImage chevron(const QColor &colour)
{
    QImage image(CHEVRON_SIZE, CHEVRON_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{4, 2.5}, {10, 8}, {4, 13.5}}));
    return image;
}

QImage disc(const QColor &colour, const Symbol &symbol)
{
    QImage image(PIN_SIZE, PIN_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(PIN_SIZE / 2.0, PIN_SIZE / 2.0), PIN_SIZE * 0.45, PIN_SIZE * 0.45);
    symbol.draw(painter, QRectF(0, 0, PIN_SIZE, PIN_SIZE), Qt::white);
    return image;
}

bool symbolOf(const ImageRow &row, const QHash<QString, uint> &glyphs, const QString &iconFamily, Symbol *symbol)
{
    if (row.symbol.isEmpty())
        return true;
    const bool disc = row.shape == QLatin1String("disc");
    if (row.symbol.startsWith(TEXT_SYMBOL)) {
        symbol->text = row.symbol.mid(TEXT_SYMBOL.size());
        symbol->font = QFont(QStringLiteral("DejaVu Sans"));
        symbol->font.setBold(true);
        symbol->font.setPixelSize(disc ? 34 : 21);
        return !symbol->text.isEmpty() || fail(QStringLiteral("%1: no character after text:").arg(row.name));
    }
    if (!glyphs.contains(row.symbol))
        return fail(QStringLiteral("%1: the glyph %2 is not in the font's table").arg(row.name, row.symbol));
    const uint codePoint = glyphs.value(row.symbol);
    symbol->text = QString::fromUcs4(&codePoint, 1);
    symbol->font = QFont(iconFamily);
    symbol->font.setPixelSize(disc ? 32 : 19);
    return true;
}

bool writeResourceFile(const QString &path, const QStringList &images, const QString &font)
{
    QString text;
    QTextStream out(&text);
    out << "<RCC>\n  <qresource prefix=\"/images\">\n";
    for (const QString &name : images)
        out << "    <file alias=\"" << name << ".png\">images/" << name << ".png</file>\n";
    out << "  </qresource>\n  <qresource prefix=\"/qml/FontAwesome\">\n";
    out << "    <file alias=\"fontawesome-webfont.ttf\">" << QFileInfo(font).absoluteFilePath() << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    QString error;
    return FileWriter::writeFile(path, text.toUtf8(), &error) || fail(error);
}

bool generate(const QStringList &arguments)
{
    if (arguments.size() != 6)
        return fail(QStringLiteral("usage: markericongenerator <image table> <font glyphs> <font> <output> <qrc>"));
    QList<QStringList> imageRows;
    QList<QStringList> glyphRows;
    if (!readRows(arguments.at(1), &imageRows) || !readRows(arguments.at(2), &glyphRows))
        return false;
    QHash<QString, uint> glyphs;
    for (const QStringList &row : qAsConst(glyphRows)) {
        bool ok = false;
        const uint codePoint = row.value(1).trimmed().toUInt(&ok, 16);
        if (!ok)
            return fail(
                QStringLiteral("%1: a glyph row without a code point: %2").arg(arguments.at(2), row.join('\t')));
        glyphs.insert(row.at(0), codePoint);
    }
    const int fontId = QFontDatabase::addApplicationFont(arguments.at(3));
    if (fontId < 0)
        return fail(QStringLiteral("cannot load the icon font %1").arg(arguments.at(3)));
    const QString iconFamily = QFontDatabase::applicationFontFamilies(fontId).value(0);

    const QDir imageFolder(QDir(arguments.at(4)).filePath(QStringLiteral("images")));
    if (!QDir().mkpath(imageFolder.path()))
        return fail(QStringLiteral("cannot create %1").arg(imageFolder.path()));
    QStringList names;
    for (const QStringList &columns : qAsConst(imageRows)) {
        if (columns.size() < 3 || columns.size() > 4)
            return fail(QStringLiteral("%1: expected 3 or 4 columns: %2").arg(arguments.at(1), columns.join('\t')));
        const ImageRow row{columns.at(0), columns.at(1), QColor(columns.at(2)), columns.value(3)};
        if (!row.colour.isValid())
            return fail(QStringLiteral("%1: no colour: %2").arg(row.name, columns.at(2)));
        Symbol symbol;
        if (!symbolOf(row, glyphs, iconFamily, &symbol))
            return false;
        QImage image;
        if (row.shape == QLatin1String("pin"))
            image = pin(row.colour, symbol);
        else if (row.shape == QLatin1String("arrow"))
            image = arrow(row.colour);
        else if (row.shape == QLatin1String("chevron"))
            image = chevron(row.colour);
        else if (row.shape == QLatin1String("disc"))
            image = disc(row.colour, symbol);
        else
            return fail(QStringLiteral("%1: unknown shape %2").arg(row.name, row.shape));
        const QString path = imageFolder.filePath(row.name + QStringLiteral(".png"));
        QString error;
        if (!writePngFile(image, path, &error))
            return fail(error);
        names << row.name;
    }
    return writeResourceFile(arguments.at(5), names, arguments.at(3));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    return generate(app.arguments()) ? 0 : 1;
}
