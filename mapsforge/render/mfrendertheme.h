#pragma once

#include <QHash>

/// A parsed render theme in the form the renderer uses. So far it holds the number of
/// drawing levels and the stroke and text factors last applied per zoom level; the rules,
/// backgrounds and base sizes come with the theme parser.
///
/// Built once by the parser, then used by the provider thread that owns it; no lock.
class MFRenderTheme
{
public:
    /// No levels yet.
    MFRenderTheme() = default;

    /// The number of drawing levels: how many level lists each layer of a render context has.
    int getLevels() const { return levels; }
    /// Set by the parser at the end of the document.
    void setLevels(int levels) { this->levels = levels; }

    /// Scales the stroke widths of the zoom level by the factor; nothing happens when the
    /// same factor was applied to that level last.
    void scaleStrokeWidth(float factor, int zoomLevel);
    /// The same for text sizes.
    void scaleTextSize(float factor, int zoomLevel);

private:
    int levels = 0;
    QHash<qint16, float> strokeScales;
    QHash<qint16, float> textScales;
};
