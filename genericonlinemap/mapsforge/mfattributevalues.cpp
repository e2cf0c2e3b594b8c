#include "genericonlinemap/mapsforge/mfattributevalues.h"

#include <QLatin1String>

#include "genericonlinemap/mapsforge/mfposition.h"

namespace {

struct ValueWord
{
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
    static constexpr ValueWord words[] = {{QLatin1String("never"), int(MFDisplay::NEVER)},
                                          {QLatin1String("always"), int(MFDisplay::ALWAYS)},
                                          {QLatin1String("ifspace"), int(MFDisplay::IFSPACE)}};
    return MFDisplay(valueOf(value, words, 3));
}

MFCap capFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{QLatin1String("butt"), int(MFCap::BUTT)},
                                          {QLatin1String("round"), int(MFCap::ROUND)},
                                          {QLatin1String("square"), int(MFCap::SQUARE)}};
    return MFCap(valueOf(value, words, 3));
}

MFJoin joinFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{QLatin1String("bevel"), int(MFJoin::BEVEL)},
                                          {QLatin1String("miter"), int(MFJoin::MITER)},
                                          {QLatin1String("round"), int(MFJoin::ROUND)}};
    return MFJoin(valueOf(value, words, 3));
}

MFFontStyle fontStyleFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{QLatin1String("bold"), int(MFFontStyle::BOLD)},
                                          {QLatin1String("bold_italic"), int(MFFontStyle::BOLD_ITALIC)},
                                          {QLatin1String("italic"), int(MFFontStyle::ITALIC)},
                                          {QLatin1String("normal"), int(MFFontStyle::NORMAL)}};
    return MFFontStyle(valueOf(value, words, 4));
}

MFFontFamily fontFamilyFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{QLatin1String("default"), int(MFFontFamily::DEFAULT)},
                                          {QLatin1String("monospace"), int(MFFontFamily::MONOSPACE)},
                                          {QLatin1String("sans_serif"), int(MFFontFamily::SANS_SERIF)},
                                          {QLatin1String("serif"), int(MFFontFamily::SERIF)}};
    return MFFontFamily(valueOf(value, words, 4));
}

int positionFromString(QStringView value)
{
    static constexpr ValueWord words[] = {{QLatin1String("auto"), int(MFPosition::BELOW)},
                                          {QLatin1String("center"), int(MFPosition::CENTER)},
                                          {QLatin1String("below"), int(MFPosition::BELOW)},
                                          {QLatin1String("below_left"), int(MFPosition::BELOW_LEFT)},
                                          {QLatin1String("below_right"), int(MFPosition::BELOW_RIGHT)},
                                          {QLatin1String("above"), int(MFPosition::ABOVE)},
                                          {QLatin1String("above_left"), int(MFPosition::ABOVE_LEFT)},
                                          {QLatin1String("above_right"), int(MFPosition::ABOVE_RIGHT)},
                                          {QLatin1String("left"), int(MFPosition::LEFT)},
                                          {QLatin1String("right"), int(MFPosition::RIGHT)}};
    return valueOf(value, words, int(MFPosition::RIGHT) + 1);
}
