#include "platform/location/geomaprootnode.h"

#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSet>

GeoMapRootNode::GeoMapRootNode()
{
    m_background = new QSGSimpleRectNode;
    m_background->setColor(Qt::transparent);
    appendChildNode(m_background);
    m_tiles = new QSGNode;
    appendChildNode(m_tiles);
}

GeoMapRootNode::~GeoMapRootNode()
{
    qDeleteAll(m_textures);
}

QSGTexture *GeoMapRootNode::textureFor(QQuickWindow *window, const QImage &image)
{
    const qint64 key = image.cacheKey();
    QSGTexture *texture = m_textures.value(key);
    if (!texture) {
        QQuickWindow::CreateTextureOptions options;
        if (image.hasAlphaChannel())
            options |= QQuickWindow::TextureHasAlphaChannel;
        texture = window->createTextureFromImage(image, options);
        texture->setFiltering(QSGTexture::Linear);
        m_textures.insert(key, texture);
    }
    return texture;
}

void GeoMapRootNode::update(QQuickWindow *window, const QVector<DrawEntry> &entries, const QRectF &background,
                            const QColor &backgroundColor)
{
    m_background->setRect(background);
    m_background->setColor(backgroundColor);

    while (m_tiles->childCount() > entries.size()) {
        QSGNode *last = m_tiles->lastChild();
        m_tiles->removeChildNode(last);
        delete last;
    }
    while (m_tiles->childCount() < entries.size()) {
        auto *node = new QSGSimpleTextureNode;
        node->setOwnsTexture(false);
        node->setFiltering(QSGTexture::Linear);
        m_tiles->appendChildNode(node);
    }

    QSet<qint64> used;
    used.reserve(entries.size());
    QSGNode *child = m_tiles->firstChild();
    for (const DrawEntry &entry : entries) {
        auto *node = static_cast<QSGSimpleTextureNode *>(child);
        child = child->nextSibling();
        QSGTexture *texture = textureFor(window, entry.image);
        used.insert(entry.image.cacheKey());
        const QSize size = texture->textureSize();
        node->setTexture(texture);
        node->setRect(entry.target);
        node->setSourceRect(QRectF(entry.source.x() * size.width(), entry.source.y() * size.height(),
                                   entry.source.width() * size.width(), entry.source.height() * size.height()));
    }

    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (used.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = m_textures.erase(it);
        }
    }
}
