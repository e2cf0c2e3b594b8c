#pragma once

class QIODevice;

/// An image the renderer draws or draws into, made only by the graphic factory and handed
/// around as a shared pointer; it lives as long as the last one. The bitmap kind tells the
/// implementations apart: 0 a plain bitmap, 1 a tile bitmap, 2 a hill-shading bitmap.
class MFBitmap
{
public:
    explicit MFBitmap(int bitmapKind)
        : m_bitmapKind(bitmapKind)
    {
    }
    virtual ~MFBitmap() = default;

    /// Writes the image as PNG; true on success.
    virtual bool compress(QIODevice *output) = 0;
    /// The reference count of the portable core; Qt bitmaps live by their shared pointer
    /// and do nothing here.
    virtual void decrementRefCount() = 0;
    virtual int getHeight() const = 0;
    virtual int getWidth() const = 0;
    virtual void incrementRefCount() = 0;
    /// Rescales the image to exactly that size.
    virtual void scaleTo(int width, int height) = 0;
    /// Fills the whole image with the ARGB colour.
    virtual void setBackgroundColor(int color) = 0;
    /// The platform image object (a QImage on Qt).
    virtual void *getImagePointer() = 0;
    /// True when the bitmap holds no image.
    virtual bool isNull() const = 0;

    int getBitmapKind() const { return m_bitmapKind; }

private:
    const int m_bitmapKind;
};
