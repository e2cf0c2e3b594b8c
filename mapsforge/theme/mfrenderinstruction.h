#pragma once

#include <QHash>
#include <QLatin1String>
#include <QSharedPointer>
#include <QString>
#include <QStringView>

#include <functional>

#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mflatin1literal.h"
#include "mapsforge/theme/mfscale.h"

class MFBitmap;
class MFDisplayModel;
class MFGraphicFactory;
class MFPaint;
class MFPointOfInterest;
class MFPolylineContainer;
class MFRenderCallback;
class MFRenderContext;
class MFThemeBitmapCache;
class MFWorkBudget;
class QXmlStreamReader;

/// Base of the render instructions of a theme ("area", "caption", "circle", "line",
/// "lineSymbol", "pathText", "symbol"): one object per element, made by the theme parser,
/// which hands the constructor the XML reader positioned on the element; the subclass reads
/// all attributes there and then.
///
/// Lifecycle: rules hold their instructions by shared pointer. Before a tile of a zoom level
/// is rendered the theme asks each instruction to scale its stroke widths and text sizes for
/// that level (a later call for the same level replaces what was stored); each match then
/// calls renderNode or renderWay, which hand the prepared paints, bitmaps and offsets to the
/// render callback. An instruction belongs to the theme of one provider thread and takes no
/// lock.
///
/// The attribute-name constants are literals, so they exist before any theme is parsed.
class MFRenderInstruction
{
public:
    static constexpr QLatin1String ALIGN_CENTER = mfLatin1Literal("align-center");
    static constexpr QLatin1String ALL = mfLatin1Literal("all");
    static constexpr QLatin1String CAT = mfLatin1Literal("cat");
    static constexpr QLatin1String DISPLAY = mfLatin1Literal("display");
    static constexpr QLatin1String DY = mfLatin1Literal("dy");
    static constexpr QLatin1String FILL = mfLatin1Literal("fill");
    static constexpr QLatin1String FONT_FAMILY = mfLatin1Literal("font-family");
    static constexpr QLatin1String FONT_SIZE = mfLatin1Literal("font-size");
    static constexpr QLatin1String FONT_STYLE = mfLatin1Literal("font-style");
    static constexpr QLatin1String ID = mfLatin1Literal("id");
    static constexpr QLatin1String K = mfLatin1Literal("k");
    static constexpr QLatin1String NONE = mfLatin1Literal("none");
    static constexpr QLatin1String POSITION = mfLatin1Literal("position");
    static constexpr QLatin1String PRIORITY = mfLatin1Literal("priority");
    static constexpr QLatin1String R = mfLatin1Literal("r");
    static constexpr QLatin1String RADIUS = mfLatin1Literal("radius");
    static constexpr QLatin1String REPEAT = mfLatin1Literal("repeat");
    static constexpr QLatin1String REPEAT_GAP = mfLatin1Literal("repeat-gap");
    static constexpr QLatin1String REPEAT_START = mfLatin1Literal("repeat-start");
    static constexpr QLatin1String ROTATE = mfLatin1Literal("rotate");
    static constexpr QLatin1String SCALE = mfLatin1Literal("scale");
    static constexpr QLatin1String SCALE_RADIUS = mfLatin1Literal("scale-radius");
    static constexpr QLatin1String SRC = mfLatin1Literal("src");
    static constexpr QLatin1String STROKE = mfLatin1Literal("stroke");
    static constexpr QLatin1String STROKE_DASHARRAY = mfLatin1Literal("stroke-dasharray");
    static constexpr QLatin1String STROKE_LINECAP = mfLatin1Literal("stroke-linecap");
    static constexpr QLatin1String STROKE_LINEJOIN = mfLatin1Literal("stroke-linejoin");
    static constexpr QLatin1String STROKE_WIDTH = mfLatin1Literal("stroke-width");
    static constexpr QLatin1String SYMBOL_HEIGHT = mfLatin1Literal("symbol-height");
    static constexpr QLatin1String SYMBOL_ID = mfLatin1Literal("symbol-id");
    static constexpr QLatin1String SYMBOL_PERCENT = mfLatin1Literal("symbol-percent");
    static constexpr QLatin1String SYMBOL_SCALING = mfLatin1Literal("symbol-scaling");
    static constexpr QLatin1String SYMBOL_WIDTH = mfLatin1Literal("symbol-width");

    MFRenderInstruction(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                        const QSharedPointer<MFDisplayModel> &displayModel);
    virtual ~MFRenderInstruction();

    MFRenderInstruction(const MFRenderInstruction &) = delete;
    MFRenderInstruction &operator=(const MFRenderInstruction &) = delete;

    /// Gives up bitmap uses before the theme is dropped.
    virtual void destroy() = 0;
    /// A rule matched the point of interest.
    virtual void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                            const MFRecordPointer<MFPointOfInterest> &poi) = 0;
    /// A rule matched the way (or the water area of an all-water tile).
    virtual void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                           const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// Prepares the stroke widths (and offsets) of one zoom level.
    virtual void scaleStrokeWidth(float scaleFactor, int zoomLevel) = 0;
    /// Prepares the text sizes of one zoom level.
    virtual void scaleTextSize(float scaleFactor, int zoomLevel) = 0;

    /// Whether the instruction queues shapes (areas, lines, circles), which an element gets a
    /// bounded number of.
    virtual bool drawsShape() const { return false; }
    /// Whether a number of the instruction was outside its accepted range with the action to
    /// leave the instruction out: the theme parser then adds it to no rule.
    bool isDropped() const { return m_dropped; }

    /// The attribute "cat"; empty (null or "") means none, and an instruction without a
    /// category is never left out by a style menu.
    QString getCategory() const { return m_category; }
    /// The images of the instruction's theme, set by the theme parser before the instruction
    /// loads any; without it each instruction loads its own.
    void setBitmapCache(const QSharedPointer<MFThemeBitmapCache> &bitmapCache) { m_bitmapCache = bitmapCache; }

    /// "all" ALL, "none" NONE, any other text STROKE.
    static MFScale scaleFromValue(QStringView value);

protected:
    /// Null, without touching the factory, for an empty source; otherwise the bitmap of
    /// MFXmlUtils::createBitmap at the instruction's width and height (truncated to whole
    /// pixels) and percent, taken from the theme's bitmap cache when there is one; null when it
    /// cannot be loaded (or the cache's budget is spent). Asked for a tile job (budget), null
    /// with deferred set when the job may make no more images: the instruction asks again at
    /// its next job.
    QSharedPointer<MFBitmap> createBitmap(const QString &relativePathPrefix, const QString &src,
                                          MFWorkBudget *budget = nullptr, bool *deferred = nullptr);

    /// Hands every attribute of the start element the reader stands on to read, in document
    /// order; an attribute that read does not know (it answers false) gets the unknown-attribute
    /// warning with its index, counted from 0, and the element name. The element name is the
    /// one readNumber reads the numbers of.
    void readAttributes(const QString &elementName, QXmlStreamReader *reader,
                        const std::function<bool(QStringView name, const QString &value)> &read);
    /// The number of an attribute of the element being read, through the theme's table of
    /// accepted ranges (MFThemeNumbers::read, with refused for a number that is not finite); a
    /// number whose row drops the instruction marks it dropped and gives refused.
    double readNumber(QStringView name, const QString &value, double refused = 0);
    /// Reads the size asked of a symbol or pattern image: "symbol-height" and "symbol-width"
    /// (non-negative integers times the display model's scale factor), "symbol-percent", and
    /// "symbol-scaling", which is accepted and ignored. False for any other attribute name.
    bool readSymbolSize(QStringView name, const QString &value);
    /// The ARGB of a theme colour text, passed through the display model's theme callback.
    int readColor(const QString &value) const;
    /// The display model's scale factor, by which every length read from a theme is multiplied.
    float displayScaleFactor() const;

    /// The zoom level of the tile of the context's job: the key of every per-zoom table.
    static int zoomLevelOf(const MFRenderContext &renderContext);
    /// The paint stored for the zoom level when there is one and it is not null, else fallback.
    static QSharedPointer<MFPaint> paintForZoom(const QHash<int, QSharedPointer<MFPaint>> &paints,
                                                const QSharedPointer<MFPaint> &fallback, int zoomLevel);

    /// The element whose attributes are read; set by readAttributes.
    QString m_elementName;
    bool m_dropped = false;
    QSharedPointer<MFDisplayModel> m_displayModel;
    QSharedPointer<MFGraphicFactory> m_graphicFactory;
    QSharedPointer<MFThemeBitmapCache> m_bitmapCache;
    QString m_category;
    /// Size asked of a symbol or pattern image: "symbol-height" and "symbol-width" in pixels
    /// (already multiplied by the display model's scale factor), "symbol-percent".
    float m_height = 0;
    int m_percent = 100;
    float m_width = 0;
};
