#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <limits>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"

class MFBitmap;
class MFPaint;

/// Places the labels of a way: repeated symbols (one-way arrows) and texts along it. Works on
/// the way's absolute map pixels; only the first polyline carries labels. New containers are
/// appended to labels. Stateless; runs on the thread that renders the tile.
class MFWayLabelPlacer
{
public:
    /// Symbols one way places at most.
    static constexpr int MAX_SYMBOLS_PER_WAY = 1024;
    /// Positions of one segment walked one by one before the first symbol to place; beyond,
    /// the walk starts at that symbol.
    static constexpr qint64 MAX_STEPS_WALKED = 65536;

    /// Symbols at repeatStart pixels from the start and then every repeatGap pixels, each at
    /// least repeatStart pixels before the end of its segment; a segment too short for one
    /// starts the count at repeatStart again. With rotate, each symbol is turned to its
    /// segment's direction. A repeat gap below one pixel places a single symbol. Only symbols
    /// on the way are placed (a negative start begins before it), at most maxSymbols of them,
    /// and with an area only those near enough to reach into it: the walk takes steps only
    /// where symbols are placed, however long the way. Answers the number placed.
    static int placeSymbols(const QSharedPointer<MFBitmap> &symbol, MFDisplay display, int priority, float dy,
                            bool alignCenter, bool repeat, float repeatGap, float repeatStart, bool rotate,
                            const QVector<QVector<MFPoint>> &coordinates,
                            QList<QSharedPointer<MFMapElementContainer>> &labels, int maxSymbols = MAX_SYMBOLS_PER_WAY,
                            const MFRectangle *area = nullptr);

    /// Texts centred on straight segments whose part inside the label area (upperLeft to
    /// lowerRight) is long enough for the text plus repeatStart; after a text, whole segments
    /// are passed over until their lengths add up to repeatGap. Texts always read from left
    /// to right. rotate is accepted and not used. stroke may be null; the text is measured
    /// with it when it is set. At most maxTexts texts are placed; answers the number placed.
    static int placeTexts(const MFTile &upperLeft, const MFTile &lowerRight, const QString &text, MFDisplay display,
                          int priority, float dy, const QSharedPointer<MFPaint> &fill,
                          const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                          bool rotate, const QVector<QVector<MFPoint>> &coordinates,
                          QList<QSharedPointer<MFMapElementContainer>> &labels,
                          int maxTexts = std::numeric_limits<int>::max());
};
