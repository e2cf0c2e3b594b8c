#pragma once

#include <QSharedPointer>
#include <QtGlobal>

class MFGraphicFactory;
class MFHillshadingConfig;
class MFRenderContext;

/// The hill-shading instruction of a render theme (or of the hill-shading provider): for
/// every 1 x 1 degree elevation cell under a tile it queues one MFHillshadingContainer with
/// the part of the cell's shading bitmap that falls on the tile. Immutable once made; used
/// by the thread of its renderer only.
class MFHillshading
{
public:
    /// The factory is not kept.
    MFHillshading(int minZoom, int maxZoom, qint16 magnitude, int layer, bool always, int level,
                  const QSharedPointer<MFGraphicFactory> &graphicFactory);

    /// Queues the containers of the context's tile at the instruction's layer and level.
    /// With a configuration, a zoom level outside [minZoom, maxZoom] adds nothing; a cell
    /// without bitmap is skipped, or queued without bitmap (grey) when always is set.
    /// Without a configuration, one container without bitmap when always is set.
    void render(const QSharedPointer<MFRenderContext> &renderContext,
                const QSharedPointer<MFHillshadingConfig> &config) const;

    /// The magnitude of the containers: magnitude x scale factor over 255, limited to 0 to 1.
    static float effectiveMagnitude(float magnitude, float scaleFactor);

    bool isAlways() const { return always; }
    int getLevel() const { return level; }
    int getLayer() const { return layer; }
    int getMinZoom() const { return minZoom; }
    int getMaxZoom() const { return maxZoom; }
    float getMagnitude() const { return magnitude; }

private:
    bool always;
    int level;
    int layer;
    int minZoom;
    int maxZoom;
    float magnitude;
};
