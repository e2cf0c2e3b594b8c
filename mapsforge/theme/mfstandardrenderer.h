#pragma once

#include <QSharedPointer>
#include <QVector>

#include <functional>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/theme/mfrendercallback.h"

class MFGraphicFactory;
class MFHillshadingConfig;
class MFMapDataStore;
class MFMapReadResult;
class MFRenderTheme;

/// Turns the map data of one tile into its shapes and labels: every point of interest and
/// way of a read result is offered to the render theme of the job, on the drawing layer of
/// the element, and the instructions the theme selects call back here. The labels of a read
/// result are bounded by the theme (MFRenderTheme::boundLabels) while and after matching. Shapes (areas, lines,
/// circles) are queued on the context's current drawing layer at the instruction's level,
/// whatever renderLabels says; labels (captions, symbols, symbols and texts along ways) are
/// appended to the context's label list only when renderLabels is set.
///
/// The renderer keeps nothing of a tile: all output goes into the job's render context. A
/// context without a render theme matches nothing. It lives on one provider thread, which
/// also owns the contexts and the theme; nothing is locked.
class MFStandardRenderer : public MFRenderCallback
{
public:
    /// The hill-shading configuration is kept for the tile renderer, which hands it to the
    /// theme; it may be null, as may the map data store.
    MFStandardRenderer(const QSharedPointer<MFMapDataStore> &mapDataStore,
                       const QSharedPointer<MFGraphicFactory> &graphicFactory, bool renderLabels,
                       const QSharedPointer<MFHillshadingConfig> &hillshadingConfig);
    /// Releases the hill-shading configuration, the map data store and the graphic factory.
    ~MFStandardRenderer() override;
    MFStandardRenderer(const MFStandardRenderer &) = delete;
    MFStandardRenderer &operator=(const MFStandardRenderer &) = delete;

    /// Queues (way, stroke) and then (way, fill), so the fill is drawn under the outline.
    void renderArea(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &fill,
                    const QSharedPointer<MFPaint> &stroke, int level,
                    const QSharedPointer<MFPolylineContainer> &way) override;
    void renderAreaCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                           const QString &caption, float horizontalOffset, float verticalOffset,
                           const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                           MFPosition position, int maxTextWidth,
                           const QSharedPointer<MFPolylineContainer> &way) override;
    void renderAreaSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                          const QSharedPointer<MFBitmap> &symbol,
                          const QSharedPointer<MFPolylineContainer> &way) override;
    void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                      int priority, const QString &caption, float horizontalOffset,
                                      float verticalOffset, const QSharedPointer<MFPaint> &fill,
                                      const QSharedPointer<MFPaint> &stroke, MFPosition position, int maxTextWidth,
                                      const MFRecordPointer<MFPointOfInterest> &poi) override;
    /// Queues two distinct circle containers of the same centre and radius: the stroke's,
    /// then the fill's.
    void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &renderContext, float radius,
                                     const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                                     int level, const MFRecordPointer<MFPointOfInterest> &poi) override;
    void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                     int priority, const QSharedPointer<MFBitmap> &symbol,
                                     const MFRecordPointer<MFPointOfInterest> &poi) override;
    void renderWay(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &stroke,
                   float dy, int level, const QSharedPointer<MFPolylineContainer> &way) override;
    void renderWaySymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                         const QSharedPointer<MFBitmap> &symbol, float dy, bool alignCenter, bool repeat,
                         float repeatGap, float repeatStart, bool rotate,
                         const QSharedPointer<MFPolylineContainer> &way) override;
    void renderWayText(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                       const QString &text, float dy, const QSharedPointer<MFPaint> &fill,
                       const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                       bool rotate, const QSharedPointer<MFPolylineContainer> &way) override;

    /// Matches the read result of the context's tile: its points of interest, then its ways
    /// (each wrapped for the job's tile), then, for an all-water result, the sea over the
    /// whole tile. A null result, or a context without a theme, matches nothing.
    void processReadMapData(const QSharedPointer<MFRenderContext> &renderContext,
                            const QSharedPointer<MFMapReadResult> &mapReadResult);
    /// Chooses the point's drawing layer and matches it as a node.
    void processPointOfInterest(const QSharedPointer<MFRenderContext> &renderContext,
                                const MFRecordPointer<MFPointOfInterest> &poi);
    /// Chooses the way's drawing layer and matches it as a closed or a linear way.
    void processWay(const QSharedPointer<MFRenderContext> &renderContext,
                    const QSharedPointer<MFPolylineContainer> &way);
    /// Matches a closed ring around the job's tile, tagged only natural=water, on layer 0.
    void renderWaterBackground(const QSharedPointer<MFRenderContext> &renderContext);
    /// True when the theme has no background outside the map (or there is no theme);
    /// otherwise whether the map data store covers the job's tile (false without a store).
    bool tileHasMapContent(const QSharedPointer<MFRenderContext> &renderContext) const;

    /// The ring (0, 0), (ts, 0), (ts, ts), (0, ts), (0, 0), the last point repeating the first.
    static QVector<MFPoint> getTilePixelCoordinates(int tileSize);

    QSharedPointer<MFMapDataStore> getMapDataStore() const { return mapDataStore; }
    /// The store's start position; unset without a store.
    MFLatLong getStartPosition() const;
    /// The store's start zoom level when it gives one above 0, else 12.
    int getStartZoomLevel() const;
    int getZoomLevelMax() const { return 22; }

private:
    /// processPointOfInterest and processWay once the theme is known.
    void matchPointOfInterest(MFRenderTheme &theme, const QSharedPointer<MFRenderContext> &renderContext,
                              const MFRecordPointer<MFPointOfInterest> &poi);
    void matchWay(MFRenderTheme &theme, const QSharedPointer<MFRenderContext> &renderContext,
                  const QSharedPointer<MFPolylineContainer> &way);
    /// After an element was matched: the labels bounded once they reach twice the theme's
    /// bound of labels per tile.
    static void boundLabelsWhileMatching(MFRenderTheme &theme, const QSharedPointer<MFRenderContext> &renderContext);
    /// Places labels through place (told how many it may place, answering how many it did):
    /// at most wanted, fewer when the job's budget of labels has less room, which then counts
    /// as spent.
    static void placeWithinBudget(const QSharedPointer<MFRenderContext> &renderContext, int wanted,
                                  const std::function<int(int room)> &place);

protected:
    /// The context's theme as the theme stage knows it; null when it has none.
    static QSharedPointer<MFRenderTheme> themeOf(const QSharedPointer<MFRenderContext> &renderContext);

    QSharedPointer<MFGraphicFactory> graphicFactory;
    QSharedPointer<MFMapDataStore> mapDataStore;
    /// Not read here; the tile renderer hands it to the theme's hill shading.
    QSharedPointer<MFHillshadingConfig> hillshadingConfig;
    bool renderLabels;
};
