#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSGTransformNode>
#include <QVector>

class QQuickWindow;
class QSGSimpleRectNode;
class QSGTexture;

/// The scene-graph root of a GeoMap: a background rectangle and one texture node per
/// drawn tile, rotated around the viewport centre. Owns the tile textures, keyed by the
/// image's cache key, and deletes those a frame no longer uses. Lives on the render
/// thread; built only inside GeoMap::updatePaintNode() while the GUI thread waits.
class GeoMapRootNode : public QSGTransformNode
{
public:
    /// One quad to draw: a part of a tile image (normalised source rectangle) placed into
    /// a layout rectangle.
    struct DrawEntry {
        QImage image;
        QRectF target;
        QRectF source{0.0, 0.0, 1.0, 1.0};
    };

    GeoMapRootNode();
    ~GeoMapRootNode() override;

    /// Rebuilds the node tree for one frame.
    void update(QQuickWindow *window, const QVector<DrawEntry> &entries, const QRectF &background,
                const QColor &backgroundColor);
    int textureCount() const { return m_textures.size(); }

private:
    QSGTexture *textureFor(QQuickWindow *window, const QImage &image);

    QSGSimpleRectNode *m_background = nullptr;
    QSGNode *m_tiles = nullptr;
    QHash<qint64, QSGTexture *> m_textures;
};
