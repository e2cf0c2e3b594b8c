#pragma once

#include <QtGlobal>

#include "mapsforge/graphics/mffilter.h"

class MFThemeCallback;

/// The display parameters of one rendering set-up: background colour, tile size (fixed by
/// the owner or derived from the scale factors), the widest caption before it wraps, the
/// factor every length of a render theme is multiplied by, a colour filter and an optional
/// theme colour callback.
///
/// Shared by the renderer, its jobs, the theme holder and the instructions of a theme;
/// used on the thread of its owner, without a lock. The two process-wide factors are plain
/// statics meant to be set before rendering starts. After every change of the fixed tile
/// size, the multiple or the user scale factor the tile size and the widest text are
/// recomputed.
class MFDisplayModel
{
public:
    MFDisplayModel();

    /// The scale of the output device; an existing model picks up a change at its next
    /// recomputation (its scale factor at once).
    static float getDeviceScaleFactor();
    static void setDeviceScaleFactor(float factor);
    /// The user scale factor given to models constructed from now on.
    static float getDefaultUserScaleFactor();
    static void setDefaultUserScaleFactor(float factor);

    int getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(int color) { m_backgroundColor = color; }
    MFFilter getFilter() const { return m_filter; }
    void setFilter(MFFilter filter) { m_filter = filter; }
    int getMaxTextWidth() const { return m_maxTextWidth; }
    /// Share of the tile size a text may take; recomputes the widest text only.
    void setMaxTextWidthFactor(float factor);
    /// The user scale factor times the device scale factor.
    float getScaleFactor() const;
    int getTileSize() const { return m_tileSize; }
    /// 0 switches back to the size derived from the scale factors.
    void setFixedTileSize(int tileSize);
    int getTileSizeMultiple() const { return m_tileSizeMultiple; }
    /// A multiple below 1 is logged and ignored.
    void setTileSizeMultiple(int multiple);
    float getUserScaleFactor() const { return m_userScaleFactor; }
    void setUserScaleFactor(float factor);
    /// Not owned; null when no callback is installed.
    MFThemeCallback *getThemeCallback() const { return m_themeCallback; }
    void setThemeCallback(MFThemeCallback *callback) { m_themeCallback = callback; }

    /// Same object, or equal values (floats by bit pattern); the theme callback is not compared.
    bool equals(const MFDisplayModel &other) const;
    bool operator==(const MFDisplayModel &other) const { return equals(other); }
    bool operator!=(const MFDisplayModel &other) const { return !equals(other); }
    uint hashCode() const;

private:
    void setTileSize();
    void setMaxTextWidth();

    static float s_deviceScaleFactor;
    static float s_defaultUserScaleFactor;

    int m_backgroundColor;
    int m_fixedTileSize;
    int m_maxTextWidth;
    float m_maxTextWidthFactor;
    int m_tileSize;
    int m_tileSizeMultiple;
    float m_userScaleFactor;
    MFFilter m_filter;
    MFThemeCallback *m_themeCallback;
};

uint qHash(const MFDisplayModel &model, uint seed = 0);
