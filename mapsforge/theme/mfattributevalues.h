#pragma once

#include <QStringView>

#include "mapsforge/graphics/mfcap.h"
#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mffontfamily.h"
#include "mapsforge/graphics/mffontstyle.h"
#include "mapsforge/graphics/mfjoin.h"

/// Readers of the value words of render-theme attributes. Each compares the whole text with
/// its words, case-sensitively, and answers the value after the last valid one for any other
/// text (the empty text included). None reports anything: whoever uses the value reports it
/// where it matters (a paint logs an unknown cap, join, font family or style).

/// "never", "always", "ifspace"; otherwise 3, which the renderer draws like IFSPACE.
MFDisplay displayFromString(QStringView value);
/// "butt", "round", "square"; otherwise 3.
MFCap capFromString(QStringView value);
/// "bevel", "miter", "round"; otherwise 3.
MFJoin joinFromString(QStringView value);
/// "bold", "bold_italic", "italic", "normal"; otherwise 4.
MFFontStyle fontStyleFromString(QStringView value);
/// "default", "monospace", "sans_serif", "serif"; otherwise 4.
MFFontFamily fontFamilyFromString(QStringView value);
/// An MFPosition: "auto" and "below" BELOW, "center", "below_left", "below_right", "above",
/// "above_left", "above_right", "left", "right"; otherwise 10 (no usable position), which a
/// caption replaces by its default. AUTO is never answered.
int positionFromString(QStringView value);
