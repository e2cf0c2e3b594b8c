#include "mapsforge/theme/mfthemenumbers.h"

#include <QHash>

#include <cfloat>
#include <climits>
#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

using NumberKind = MFThemeNumbers::Kind;
using NumberOutside = MFThemeNumbers::Outside;

// Lengths in pixels before the display's scale factor and the zoom scaling (which multiplies
// widths and offsets by up to 1.5^10 at zoom 22). Real themes stay far below each bound: a tile
// is 256 pixels, widths and text sizes are a few dozen, offsets a few dozen, dash entries and
// repeat distances a few hundred.
constexpr double RANGE_OFFSET = 4096;
constexpr double RANGE_WIDTH = 1024;
constexpr double RANGE_DISTANCE = 65536;
// The base sizes multiply every width and text size of the theme.
constexpr double RANGE_BASE_FACTOR = 64;
// The largest side of an image the renderer makes from outside data (QMFBitmapInterface).
constexpr double RANGE_IMAGE_SIDE = 4096;
constexpr double RANGE_PERCENT = 1000;
constexpr double RANGE_INT_MIN = double(INT_MIN);
constexpr double RANGE_INT_MAX = double(INT_MAX);

// Every number attribute of every render-theme element. Rows of one attribute with different
// ranges on different elements would each name their elements; today every attribute has one
// range wherever it stands.
// clang-format off
const std::vector<MFThemeNumbers::Range> NUMBER_RANGES = {
    // elements                             attribute            kind                 min                 max                outside                         negative warned
    {"rendertheme",                         "version",           NumberKind::Integer, RANGE_INT_MIN,      RANGE_INT_MAX,     NumberOutside::Clamp,           true},
    {"rendertheme",                         "base-stroke-width", NumberKind::Float,   -RANGE_BASE_FACTOR, RANGE_BASE_FACTOR, NumberOutside::Clamp,           true},
    {"rendertheme",                         "base-text-size",    NumberKind::Float,   -RANGE_BASE_FACTOR, RANGE_BASE_FACTOR, NumberOutside::Clamp,           true},
    {"rule hillshading",                    "zoom-min",          NumberKind::Byte,    0,                  255,               NumberOutside::Clamp,           false},
    {"rule hillshading",                    "zoom-max",          NumberKind::Byte,    0,                  255,               NumberOutside::Clamp,           false},
    {"hillshading",                         "layer",             NumberKind::Byte,    0,                  255,               NumberOutside::Clamp,           false},
    // Compared as its 16-bit value.
    {"hillshading",                         "magnitude",         NumberKind::Short,   SHRT_MIN,           255,               NumberOutside::Clamp,           true},
    {"area caption circle line pathText",   "stroke-width",      NumberKind::Float,   -RANGE_WIDTH,       RANGE_WIDTH,       NumberOutside::Clamp,           true},
    {"caption pathText",                    "font-size",         NumberKind::Float,   -RANGE_WIDTH,       RANGE_WIDTH,       NumberOutside::Clamp,           true},
    {"circle",                              "r",                 NumberKind::Float,   -RANGE_WIDTH,       RANGE_WIDTH,       NumberOutside::Clamp,           true},
    {"circle",                              "radius",            NumberKind::Float,   -RANGE_WIDTH,       RANGE_WIDTH,       NumberOutside::Clamp,           true},
    {"caption line lineSymbol pathText",    "dy",                NumberKind::Float,   -RANGE_OFFSET,      RANGE_OFFSET,      NumberOutside::Clamp,           false},
    // Each entry; an entry below 0 or not finite, or all entries 0, leave the pattern out (MFLine).
    {"line",                                "stroke-dasharray",  NumberKind::Float,   0,                  RANGE_OFFSET,      NumberOutside::Clamp,           false},
    {"lineSymbol pathText",                 "repeat-gap",        NumberKind::Float,   -RANGE_DISTANCE,    RANGE_DISTANCE,    NumberOutside::Clamp,           false},
    {"lineSymbol pathText",                 "repeat-start",      NumberKind::Float,   -RANGE_DISTANCE,    RANGE_DISTANCE,    NumberOutside::Clamp,           false},
    {"caption lineSymbol pathText symbol",  "priority",          NumberKind::Integer, RANGE_INT_MIN,      RANGE_INT_MAX,     NumberOutside::Clamp,           false},
    // An image larger than the renderer makes would never be drawn as the theme asks.
    {"area line lineSymbol symbol",         "symbol-width",      NumberKind::Integer, -RANGE_IMAGE_SIDE,  RANGE_IMAGE_SIDE,  NumberOutside::DropInstruction, true},
    {"area line lineSymbol symbol",         "symbol-height",     NumberKind::Integer, -RANGE_IMAGE_SIDE,  RANGE_IMAGE_SIDE,  NumberOutside::DropInstruction, true},
    {"area line lineSymbol symbol",         "symbol-percent",    NumberKind::Integer, -RANGE_PERCENT,     RANGE_PERCENT,     NumberOutside::DropInstruction, true},
};
// clang-format on

QString numberRowKey(QStringView element, QStringView attribute)
{
    return element.toString() + QLatin1Char(' ') + attribute.toString();
}

const QHash<QString, const MFThemeNumbers::Range *> &numberRowsByKey()
{
    static const QHash<QString, const MFThemeNumbers::Range *> rows = [] {
        QHash<QString, const MFThemeNumbers::Range *> made;
        for (const MFThemeNumbers::Range &range : NUMBER_RANGES) {
            const QStringList elements = QString::fromLatin1(range.elements).split(QLatin1Char(' '));
            for (const QString &element : elements)
                made.insert(element + QLatin1Char(' ') + QLatin1String(range.attribute), &range);
        }
        return made;
    }();
    return rows;
}

QString numberCauseKey(QStringView element, QStringView attribute, const char *cause)
{
    return numberRowKey(element, attribute) + QLatin1Char(' ') + QLatin1String(cause);
}

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

const std::vector<MFThemeNumbers::Range> &MFThemeNumbers::table()
{
    return NUMBER_RANGES;
}

const MFThemeNumbers::Range *MFThemeNumbers::find(QStringView element, QStringView attribute)
{
    return numberRowsByKey().value(numberRowKey(element, attribute));
}

void MFThemeNumbers::warnOnce(const QString &key, const QString &text)
{
    if (MFXmlUtils::firstWarning(QStringLiteral("number ") + key))
        qCWarning(lcMapsforge).noquote() << text;
}

double MFThemeNumbers::read(QStringView element, QStringView attribute, const QString &text, double refused,
                            bool *dropInstruction)
{
    const Range *range = find(element, attribute);
    const Kind kind = range ? range->kind : Kind::Float;
    const QString name = attribute.toString();
    bool ok = false;
    double value = 0;
    switch (kind) {
    case Kind::Float: {
        value = text.toDouble(&ok);
        if (!ok)
            return 0;
        // Written so that NaN is refused too.
        if (!(std::fabs(value) <= double(FLT_MAX))) {
            warnOnce(numberCauseKey(element, attribute, std::isnan(value) ? "nan" : "infinite"),
                     QStringLiteral("Attribute '%1' must be a finite number: %2").arg(name, text));
            return refused;
        }
        value = double(float(value));
        break;
    }
    case Kind::Integer:
    case Kind::Short:
        value = text.toInt(&ok, 10);
        break;
    case Kind::Byte:
        value = text.toUInt(&ok, 10) & 0xFF;
        break;
    }
    if (!ok)
        return 0;
    if (range && range->negativeWarned && value < 0 && (kind == Kind::Short || value >= range->min)) {
        warnOnce(numberCauseKey(element, attribute, "negative"),
                 QStringLiteral("Attribute '%1' must not be negative: %2").arg(name, numberText(value)));
    }
    if (kind == Kind::Short)
        value = qint16(qint32(value));
    bool dropped = false;
    const double bounded = bound(element, attribute, value, &dropped);
    if (dropped) {
        if (dropInstruction)
            *dropInstruction = true;
        return refused;
    }
    return bounded;
}

double MFThemeNumbers::bound(QStringView element, QStringView attribute, double value, bool *dropInstruction)
{
    const Range *range = find(element, attribute);
    if (!range || (value >= range->min && value <= range->max))
        return value;
    const QString name = attribute.toString();
    if (range->outside == Outside::DropInstruction) {
        warnOnce(numberCauseKey(element, attribute, "outside"),
                 QStringLiteral("Attribute '%1' must lie within %2 and %3, the instruction is left out: %4")
                     .arg(name, numberText(range->min), numberText(range->max), numberText(value)));
        if (dropInstruction)
            *dropInstruction = true;
        return value;
    }
    if (value < range->min) {
        warnOnce(numberCauseKey(element, attribute, "below"),
                 QStringLiteral("Attribute '%1' must not be < %2").arg(name, numberText(range->min)));
        return range->min;
    }
    warnOnce(numberCauseKey(element, attribute, "above"),
             QStringLiteral("Attribute '%1' must not be > %2").arg(name, numberText(range->max)));
    return range->max;
}
