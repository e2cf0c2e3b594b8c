#pragma once

#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"

/// A map tile on a QImage. Its timestamp is the time of construction; it never expires
/// unless an expiration is set.
class QMFTileBitmap : public QMFBitmapInterface, public MFTileBitmap
{
public:
    /// Transparent: ARGB32 filled with transparency; opaque: RGB888 whose pixels stay
    /// undefined until the renderer fills the background.
    QMFTileBitmap(int width, int height, bool isTransparent);
    /// An encoded tile scaled to tileSize x tileSize while it is read; a transparent tile is
    /// converted to ARGB32. The image stays null when the stream cannot be read.
    QMFTileBitmap(QIODevice *stream, int tileSize, bool isTransparent);

    /// PNG at zlib's fastest level: tiles are written often and read back at once, and kept
    /// in the byte-charged memory tier and on disk, where uncompressed ones take several
    /// times the room for little less time.
    bool compress(QIODevice *output) override;
    void decrementRefCount() override {}
    int getHeight() const override;
    int getWidth() const override;
    void incrementRefCount() override {}
    void scaleTo(int width, int height) override;
    void setBackgroundColor(int color) override;
    void *getImagePointer() override;
    bool isNull() const override;

    qint64 getTimestamp() const override { return m_timestamp; }
    bool isExpired() const override;
    void setExpiration(qint64 expiration) override { m_expiration = expiration; }
    void setTimestamp(qint64 timestamp) override { m_timestamp = timestamp; }

private:
    qint64 m_timestamp;
    qint64 m_expiration;
};
