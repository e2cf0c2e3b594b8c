#include "mapsforge/theme/mfattributevalues.h"

#include <QLatin1String>

#include "mapsforge/graphics/mfposition.h"
#include "mapsforge/theme/mflatin1literal.h"

namespace {

struct ValueWord {
    QLatin1String word;
    int value;
};

template<size_t N>
int valueOf(QStringView text, const ValueWord (&words)[N], int otherwise)
{
    for (const ValueWord &entry : words) {
        if (text == entry.word)
            return entry.value;
    }
    return otherwise;
}

} // namespace

MFDisplay displayFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("never"), int(MFDisplay::NEVER)},
                                          {mfLatin1Literal("always"), int(MFDisplay::ALWAYS)},
                                          {mfLatin1Literal("ifspace"), int(MFDisplay::IFSPACE)}};
    return MFDisplay(valueOf(value, words, 3));
}

MFCap capFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("butt"), int(MFCap::BUTT)},
                                          {mfLatin1Literal("round"), int(MFCap::ROUND)},
                                          {mfLatin1Literal("square"), int(MFCap::SQUARE)}};
    return MFCap(valueOf(value, words, 3));
}

MFJoin joinFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("bevel"), int(MFJoin::BEVEL)},
                                          {mfLatin1Literal("miter"), int(MFJoin::MITER)},
                                          {mfLatin1Literal("round"), int(MFJoin::ROUND)}};
    return MFJoin(valueOf(value, words, 3));
}

MFFontStyle fontStyleFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("bold"), int(MFFontStyle::BOLD)},
                                          {mfLatin1Literal("bold_italic"), int(MFFontStyle::BOLD_ITALIC)},
                                          {mfLatin1Literal("italic"), int(MFFontStyle::ITALIC)},
                                          {mfLatin1Literal("normal"), int(MFFontStyle::NORMAL)}};
    return MFFontStyle(valueOf(value, words, 4));
}

MFFontFamily fontFamilyFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("default"), int(MFFontFamily::DEFAULT)},
                                          {mfLatin1Literal("monospace"), int(MFFontFamily::MONOSPACE)},
                                          {mfLatin1Literal("sans_serif"), int(MFFontFamily::SANS_SERIF)},
                                          {mfLatin1Literal("serif"), int(MFFontFamily::SERIF)}};
    return MFFontFamily(valueOf(value, words, 4));
}

int positionFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{mfLatin1Literal("auto"), int(MFPosition::BELOW)},
                                          {mfLatin1Literal("center"), int(MFPosition::CENTER)},
                                          {mfLatin1Literal("below"), int(MFPosition::BELOW)},
                                          {mfLatin1Literal("below_left"), int(MFPosition::BELOW_LEFT)},
                                          {mfLatin1Literal("below_right"), int(MFPosition::BELOW_RIGHT)},
                                          {mfLatin1Literal("above"), int(MFPosition::ABOVE)},
                                          {mfLatin1Literal("above_left"), int(MFPosition::ABOVE_LEFT)},
                                          {mfLatin1Literal("above_right"), int(MFPosition::ABOVE_RIGHT)},
                                          {mfLatin1Literal("left"), int(MFPosition::LEFT)},
                                          {mfLatin1Literal("right"), int(MFPosition::RIGHT)}};
    return valueOf(value, words, int(MFPosition::RIGHT) + 1);
}
