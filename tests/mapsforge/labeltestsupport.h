#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mfmatrix.h"
#include "mapsforge/graphics/mfpaint.h"

// What the tests of labels share: a bitmap of a fixed size that draws nothing, a matrix that
// records its operations as text, a canvas that records the bitmaps and texts drawn through it,
// and a label of a chosen box that draws nothing.

/// A bitmap of a chosen size without an image.
class SizedBitmap : public MFBitmap
{
public:
    SizedBitmap(int width, int height)
        : MFBitmap(0)
        , m_width(width)
        , m_height(height)
    {
    }

    bool compress(QIODevice *) override { return false; }
    void decrementRefCount() override { --references; }
    int getHeight() const override { return m_height; }
    int getWidth() const override { return m_width; }
    void incrementRefCount() override { ++references; }
    void scaleTo(int width, int height) override
    {
        m_width = width;
        m_height = height;
    }
    void setBackgroundColor(int) override {}
    void *getImagePointer() override { return nullptr; }
    bool isNull() const override { return true; }

    int references = 0;

private:
    int m_width;
    int m_height;
};

/// A matrix that writes down every operation, e.g. "translate(10,20)" or "rotate(1.5,4,3)".
class RecordingMatrix : public MFMatrix
{
public:
    void reset() override { operations.append(QStringLiteral("reset")); }
    void rotate(float angle) override { operations.append(QStringLiteral("rotate(%1)").arg(double(angle))); }
    void rotate(float angle, float pivotX, float pivotY) override
    {
        operations.append(
            QStringLiteral("rotate(%1,%2,%3)").arg(double(angle)).arg(double(pivotX)).arg(double(pivotY)));
    }
    void scale(float scaleX, float scaleY) override
    {
        operations.append(QStringLiteral("scale(%1,%2)").arg(double(scaleX)).arg(double(scaleY)));
    }
    void scale(float scaleX, float scaleY, float pivotX, float pivotY) override
    {
        operations.append(QStringLiteral("scale(%1,%2,%3,%4)")
                              .arg(double(scaleX))
                              .arg(double(scaleY))
                              .arg(double(pivotX))
                              .arg(double(pivotY)));
    }
    void translate(float translateX, float translateY) override
    {
        operations.append(QStringLiteral("translate(%1,%2)").arg(double(translateX)).arg(double(translateY)));
    }

    QStringList operations;
};

/// One drawing call of the recording canvas, with the paint's colour at that moment and the
/// matrix's operations so far. A text at a point has its position in x1 and y1.
struct LabelDrawCall {
    QString operation;
    QString text;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    MFPaint *paint = nullptr;
    quint32 color = 0;
    MFBitmap *bitmap = nullptr;
    MFFilter filter = MFFilter::NONE;
    QStringList matrix;
};

/// A canvas that records bitmaps drawn through a matrix and texts, and draws nothing.
class LabelRecordingCanvas : public MFCanvas
{
public:
    void shadeBitmap(const QSharedPointer<MFBitmap> &, const MFRectangle &, const MFRectangle &, float) override {}
    void drawBitmap(const QSharedPointer<MFBitmap> &, int, int, MFFilter) override {}
    void drawBitmap(const QSharedPointer<MFBitmap> &bitmap, const QSharedPointer<MFMatrix> &matrix,
                    MFFilter filter) override
    {
        LabelDrawCall call;
        call.operation = QStringLiteral("drawBitmap");
        call.bitmap = bitmap.data();
        call.filter = filter;
        if (const auto *recording = dynamic_cast<const RecordingMatrix *>(matrix.data()))
            call.matrix = recording->operations;
        calls.append(call);
    }
    void drawCircle(int, int, int, const QSharedPointer<MFPaint> &) override {}
    void drawLine(int, int, int, int, const QSharedPointer<MFPaint> &) override {}
    void drawPath(const QSharedPointer<MFPath> &, const QSharedPointer<MFPaint> &) override {}
    void drawText(const QString &text, int x, int y, const QSharedPointer<MFPaint> &paint) override
    {
        recordText(QStringLiteral("drawText"), text, x, y, 0, 0, paint);
    }
    void drawTextRotated(const QString &text, int x1, int y1, int x2, int y2,
                         const QSharedPointer<MFPaint> &paint) override
    {
        recordText(QStringLiteral("drawTextRotated"), text, x1, y1, x2, y2, paint);
    }
    void fillColor(MFColor) override {}
    void fillColor(int) override {}
    void resetClip() override {}
    void setClip(int, int, int, int) override {}
    void setClipDifference(int, int, int, int) override {}
    void destroy() override {}
    MFDimension getDimension() override { return MFDimension(256, 256); }
    int getHeight() override { return 256; }
    int getWidth() override { return 256; }
    void setBitmap(const QSharedPointer<MFBitmap> &) override {}

    QVector<LabelDrawCall> calls;

private:
    void recordText(const QString &operation, const QString &text, int x1, int y1, int x2, int y2,
                    const QSharedPointer<MFPaint> &paint)
    {
        LabelDrawCall call;
        call.operation = operation;
        call.text = text;
        call.x1 = x1;
        call.y1 = y1;
        call.x2 = x2;
        call.y2 = y2;
        call.paint = paint.data();
        call.color = quint32(paint->getColor());
        calls.append(call);
    }
};

/// A label with a square box of the half-size around its anchor; draws nothing.
class BoxLabel : public MFMapElementContainer
{
public:
    BoxLabel(const MFPoint &xy, int priority, double half = 5, MFDisplay display = MFDisplay::IFSPACE)
        : MFMapElementContainer(xy, display, priority)
    {
        boundary = MFRectangle(-half, -half, half, half);
    }
    void draw(const QSharedPointer<MFCanvas> &, const MFPoint &, const QSharedPointer<MFMatrix> &, MFFilter) override {}
};
