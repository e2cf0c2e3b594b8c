#pragma once

#include "mapsforge/graphics/mfpointtextcontainer.h"

/// A point text measured with Qt font metrics and drawn on the Qt canvas.
///
/// The box is the text's size around the anchor as the position places it; a wrapped text
/// takes the size of its lines in a square of the maximum text width. A single line is
/// drawn through the canvas's drawText, the back paint under the front one; a wrapped text
/// is drawn centred into its box. Drawing with a colour filter changes each paint's colour
/// only for its own call.
class QMFPointTextContainer : public MFPointTextContainer
{
public:
    QMFPointTextContainer(const MFPoint &xy, MFDisplay display, int priority, const QString &text,
                          const QSharedPointer<MFPaint> &paintFront, const QSharedPointer<MFPaint> &paintBack,
                          const QSharedPointer<MFSymbolContainer> &symbolContainer, MFPosition position,
                          int maxTextWidth);

    /// Nothing when neither paint would paint anything; the matrix is not used.
    void draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin, const QSharedPointer<MFMatrix> &matrix,
              MFFilter filter) override;
};
