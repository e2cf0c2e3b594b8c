#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <QXmlStreamReader>

#include <utility>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/recordinggraphicfactory.h"

// What the tests of render instructions share: paints that keep every setting they are given,
// a factory that makes them (and records the theme images asked of it), a render callback
// that records every call with all its arguments, and the small things an instruction is
// handed (an XML element, a render context at a zoom level, ways and points of interest).

/// A paint that keeps what it is told, so that tests read every setting back. A copy keeps
/// the settings of its original; the two change independently afterwards.
class RecordingPaint : public MFPaint
{
public:
    int getTextHeight(const QString &) const override { return int(textSize); }
    int getTextWidth(const QString &text) const override { return int(textSize) * text.size(); }
    float getStrokeWidth() const override { return strokeWidth; }
    bool isTransparent() const override { return quint32(color) >> 24 == 0; }
    void setBitmapTexture(const QSharedPointer<MFBitmap> &bitmap) override { texture = bitmap; }
    void setTextureShift(const MFPoint &origin) override
    {
        textureShift = origin;
        ++textureShifts;
    }
    void setColor(MFColor namedColor) override { color = namedColor == MFColor::TRANSPARENT ? 0 : int(0xFF000000); }
    void setColor(int argb) override { color = argb; }
    int getColor() const override { return color; }
    void setDashPattern(const QVector<double> &dashes) override { dashPattern = dashes; }
    void setStrokeCap(MFCap value) override { cap = value; }
    void setStrokeJoin(MFJoin value) override { join = value; }
    void setStrokeWidth(float width) override { strokeWidth = width; }
    void setStyle(MFStyle value) override { style = value; }
    void setTextAlign(MFAlign align) override { textAlign = align; }
    void setTextSize(float size) override { textSize = size; }
    void setTypeface(MFFontFamily family, MFFontStyle fontStyle) override
    {
        fontFamily = family;
        this->fontStyle = fontStyle;
    }

    // The defaults of a new paint: black, filled, width 1, round caps and joins.
    int color = int(0xFF000000);
    MFStyle style = MFStyle::FILL;
    float strokeWidth = 1;
    MFCap cap = MFCap::ROUND;
    MFJoin join = MFJoin::ROUND;
    QVector<double> dashPattern;
    QSharedPointer<MFBitmap> texture;
    MFPoint textureShift;
    int textureShifts = 0;
    MFAlign textAlign = MFAlign::CENTER;
    float textSize = 0;
    MFFontFamily fontFamily = MFFontFamily::DEFAULT;
    MFFontStyle fontStyle = MFFontStyle::NORMAL;
};

/// The Qt graphic factory with recording paints; counts the paints it makes.
class PaintRecordingFactory : public RecordingGraphicFactory
{
public:
    QSharedPointer<MFPaint> createPaint() override
    {
        ++newPaints;
        return QSharedPointer<RecordingPaint>::create();
    }
    QSharedPointer<MFPaint> createPaint(const QSharedPointer<MFPaint> &paint) override
    {
        ++copiedPaints;
        return QSharedPointer<RecordingPaint>::create(*paint.staticCast<RecordingPaint>());
    }

    int newPaints = 0;
    int copiedPaints = 0;
};

/// The recording paint behind a paint pointer (a default one for a null pointer, which the
/// tests then catch by comparing pointers).
inline const RecordingPaint &recorded(const QSharedPointer<MFPaint> &paint)
{
    static const RecordingPaint none;
    return paint ? *paint.staticCast<RecordingPaint>() : none;
}

/// One call of the render callback with every argument; those the operation does not take
/// keep their defaults.
struct RenderCall {
    QString operation;
    QSharedPointer<MFRenderContext> renderContext;
    MFDisplay display = MFDisplay::IFSPACE;
    int priority = 0;
    QString text;
    float horizontalOffset = 0;
    float verticalOffset = 0;
    float radius = 0;
    float dy = 0;
    QSharedPointer<MFPaint> fill;
    QSharedPointer<MFPaint> stroke;
    QSharedPointer<MFBitmap> bitmap;
    MFPosition position = MFPosition::AUTO;
    int maxTextWidth = 0;
    int level = 0;
    bool alignCenter = false;
    bool repeat = false;
    float repeatGap = 0;
    float repeatStart = 0;
    bool rotate = false;
    QSharedPointer<MFPolylineContainer> way;
    MFRecordPointer<MFPointOfInterest> poi;
};

/// A render callback that records every call in order.
class RecordingRenderCallback : public MFRenderCallback
{
public:
    void renderArea(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &fill,
                    const QSharedPointer<MFPaint> &stroke, int level,
                    const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = start(QStringLiteral("renderArea"), renderContext);
        call.fill = fill;
        call.stroke = stroke;
        call.level = level;
        call.way = way;
        calls.append(call);
    }
    void renderAreaCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                           const QString &caption, float horizontalOffset, float verticalOffset,
                           const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                           MFPosition position, int maxTextWidth,
                           const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = caption_(QStringLiteral("renderAreaCaption"), renderContext, display, priority, caption,
                                   horizontalOffset, verticalOffset, fill, stroke, position, maxTextWidth);
        call.way = way;
        calls.append(call);
    }
    void renderAreaSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                          const QSharedPointer<MFBitmap> &symbol,
                          const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = start(QStringLiteral("renderAreaSymbol"), renderContext);
        call.display = display;
        call.priority = priority;
        call.bitmap = symbol;
        call.way = way;
        calls.append(call);
    }
    void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                      int priority, const QString &caption, float horizontalOffset,
                                      float verticalOffset, const QSharedPointer<MFPaint> &fill,
                                      const QSharedPointer<MFPaint> &stroke, MFPosition position, int maxTextWidth,
                                      const MFRecordPointer<MFPointOfInterest> &poi) override
    {
        RenderCall call = caption_(QStringLiteral("renderPointOfInterestCaption"), renderContext, display, priority,
                                   caption, horizontalOffset, verticalOffset, fill, stroke, position, maxTextWidth);
        call.poi = poi;
        calls.append(call);
    }
    void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &renderContext, float radius,
                                     const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                                     int level, const MFRecordPointer<MFPointOfInterest> &poi) override
    {
        RenderCall call = start(QStringLiteral("renderPointOfInterestCircle"), renderContext);
        call.radius = radius;
        call.fill = fill;
        call.stroke = stroke;
        call.level = level;
        call.poi = poi;
        calls.append(call);
    }
    void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                     int priority, const QSharedPointer<MFBitmap> &symbol,
                                     const MFRecordPointer<MFPointOfInterest> &poi) override
    {
        RenderCall call = start(QStringLiteral("renderPointOfInterestSymbol"), renderContext);
        call.display = display;
        call.priority = priority;
        call.bitmap = symbol;
        call.poi = poi;
        calls.append(call);
    }
    void renderWay(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &stroke,
                   float dy, int level, const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = start(QStringLiteral("renderWay"), renderContext);
        call.stroke = stroke;
        call.dy = dy;
        call.level = level;
        call.way = way;
        calls.append(call);
    }
    void renderWaySymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                         const QSharedPointer<MFBitmap> &symbol, float dy, bool alignCenter, bool repeat,
                         float repeatGap, float repeatStart, bool rotate,
                         const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = start(QStringLiteral("renderWaySymbol"), renderContext);
        call.display = display;
        call.priority = priority;
        call.bitmap = symbol;
        call.dy = dy;
        call.alignCenter = alignCenter;
        call.repeat = repeat;
        call.repeatGap = repeatGap;
        call.repeatStart = repeatStart;
        call.rotate = rotate;
        call.way = way;
        calls.append(call);
    }
    void renderWayText(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                       const QString &text, float dy, const QSharedPointer<MFPaint> &fill,
                       const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                       bool rotate, const QSharedPointer<MFPolylineContainer> &way) override
    {
        RenderCall call = start(QStringLiteral("renderWayText"), renderContext);
        call.display = display;
        call.priority = priority;
        call.text = text;
        call.dy = dy;
        call.fill = fill;
        call.stroke = stroke;
        call.repeat = repeat;
        call.repeatGap = repeatGap;
        call.repeatStart = repeatStart;
        call.rotate = rotate;
        call.way = way;
        calls.append(call);
    }

    QList<RenderCall> calls;

private:
    static RenderCall start(const QString &operation, const QSharedPointer<MFRenderContext> &renderContext)
    {
        RenderCall call;
        call.operation = operation;
        call.renderContext = renderContext;
        return call;
    }
    static RenderCall caption_(const QString &operation, const QSharedPointer<MFRenderContext> &renderContext,
                               MFDisplay display, int priority, const QString &caption, float horizontalOffset,
                               float verticalOffset, const QSharedPointer<MFPaint> &fill,
                               const QSharedPointer<MFPaint> &stroke, MFPosition position, int maxTextWidth)
    {
        RenderCall call = start(operation, renderContext);
        call.display = display;
        call.priority = priority;
        call.text = caption;
        call.horizontalOffset = horizontalOffset;
        call.verticalOffset = verticalOffset;
        call.fill = fill;
        call.stroke = stroke;
        call.position = position;
        call.maxTextWidth = maxTextWidth;
        return call;
    }
};

/// An XML reader standing on the start of the single element of the snippet; it reads from
/// its own copy of the text.
class ElementReader
{
public:
    explicit ElementReader(const QString &xml)
        : m_xml(xml)
        , m_reader(m_xml)
    {
        while (!m_reader.atEnd() && !m_reader.isStartElement())
            m_reader.readNext();
    }
    QXmlStreamReader *get() { return &m_reader; }
    QString elementName() const { return m_reader.name().toString(); }

private:
    QString m_xml;
    QXmlStreamReader m_reader;
};

/// A render context whose job renders a tile of the zoom level, without a theme.
inline QSharedPointer<MFRenderContext> renderContextAt(int zoomLevel,
                                                       const QSharedPointer<MFDisplayModel> &displayModel)
{
    const MFTile tile(3 << (zoomLevel - 4), 5 << (zoomLevel - 4), zoomLevel, 256);
    const auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, displayModel, 1.0f, true, false);
    return QSharedPointer<MFRenderContext>::create(job, nullptr);
}

/// A short way inside the tile of the render context, with the tags.
inline QSharedPointer<MFPolylineContainer> wayIn(const MFRenderContext &renderContext,
                                                 const QVector<MFTag> &tags = QVector<MFTag>())
{
    const MFTile &tile = renderContext.rendererJob->tile;
    const MFPoint origin = tile.getOrigin();
    const QVector<MFPoint> points{origin.offset(10, 10), origin.offset(100, 40), origin.offset(200, 200)};
    return QSharedPointer<MFPolylineContainer>::create(points, tile, tile, tags);
}

/// A point of interest with the tags.
inline QSharedPointer<MFPointOfInterest> poiWith(const QVector<MFTag> &tags = QVector<MFTag>())
{
    return QSharedPointer<MFPointOfInterest>::create(0, tags, MFLatLong(52.5, 13.4));
}

/// The base of the test classes of render instructions: a recording factory, a display model
/// and a recording callback made new by reset (called from each test's init), and a folder
/// for the images the instructions load.
class InstructionTestCase : public QObject
{
protected:
    void reset()
    {
        m_factory = QSharedPointer<PaintRecordingFactory>::create();
        m_displayModel = QSharedPointer<MFDisplayModel>::create();
        m_callback.calls.clear();
    }

    /// The instruction of the single element of the snippet, made as the theme parser makes
    /// it: factory, display model, element name, reader, then the further arguments.
    template<typename Instruction, typename... Arguments>
    QSharedPointer<Instruction> build(const QString &xml, Arguments &&...arguments)
    {
        ElementReader reader(xml);
        return QSharedPointer<Instruction>::create(m_factory, m_displayModel, reader.elementName(), reader.get(),
                                                   std::forward<Arguments>(arguments)...);
    }

    /// The one call made by rendering a point of interest with the tags at the zoom level; a
    /// default call (no operation) when there is none, more than one, or one with another
    /// render context or point.
    RenderCall renderPoiOnce(MFRenderInstruction &instruction, int zoomLevel,
                             const QVector<MFTag> &tags = QVector<MFTag>())
    {
        m_callback.calls.clear();
        const auto context = renderContextAt(zoomLevel, m_displayModel);
        const auto poi = poiWith(tags);
        instruction.renderNode(m_callback, context, poi);
        return onlyCall(context, poi, nullptr);
    }

    /// The same for a way in the tile of the zoom level.
    RenderCall renderWayOnce(MFRenderInstruction &instruction, int zoomLevel,
                             const QVector<MFTag> &tags = QVector<MFTag>())
    {
        m_callback.calls.clear();
        const auto context = renderContextAt(zoomLevel, m_displayModel);
        const auto way = wayIn(*context, tags);
        instruction.renderWay(m_callback, context, way);
        return onlyCall(context, nullptr, way);
    }

    QSharedPointer<PaintRecordingFactory> m_factory;
    QSharedPointer<MFDisplayModel> m_displayModel;
    RecordingRenderCallback m_callback;
    QTemporaryDir m_dir;

private:
    RenderCall onlyCall(const QSharedPointer<MFRenderContext> &context, const MFRecordPointer<MFPointOfInterest> &poi,
                        const QSharedPointer<MFPolylineContainer> &way) const
    {
        if (m_callback.calls.size() != 1)
            return RenderCall();
        const RenderCall &call = m_callback.calls.first();
        if (call.renderContext != context || call.poi != poi || call.way != way)
            return RenderCall();
        return call;
    }
};
