#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mfpoint.h"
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
    /// Symbols at repeatStart pixels from the start and then every repeatGap pixels, each at
    /// least repeatStart pixels before the end of its segment; a segment too short for one
    /// starts the count at repeatStart again. With rotate, each symbol is turned to its
    /// segment's direction. A repeat gap below one pixel places a single symbol.
    static void placeSymbols(const QSharedPointer<MFBitmap> &symbol, MFDisplay display, int priority, float dy,
                             bool alignCenter, bool repeat, float repeatGap, float repeatStart, bool rotate,
                             const QVector<QVector<MFPoint>> &coordinates,
                             QList<QSharedPointer<MFMapElementContainer>> &labels);

    /// Texts centred on straight segments whose part inside the label area (upperLeft to
    /// lowerRight) is long enough for the text plus repeatStart; after a text, whole segments
    /// are passed over until their lengths add up to repeatGap. Texts always read from left
    /// to right. rotate is accepted and not used. stroke may be null; the text is measured
    /// with it when it is set.
    static void placeTexts(const MFTile &upperLeft, const MFTile &lowerRight, const QString &text, MFDisplay display,
                           int priority, float dy, const QSharedPointer<MFPaint> &fill,
                           const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                           bool rotate, const QVector<QVector<MFPoint>> &coordinates,
                           QList<QSharedPointer<MFMapElementContainer>> &labels);
};
