#pragma once

#include <QSharedPointer>

#include <functional>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mffilter.h"

class MFCanvas;
class MFMatrix;
class MFPaint;

/// One label of a tile (a caption, a symbol, a text along a way): its anchor in absolute
/// map pixels, when it is shown, its priority and its box.
///
/// Render instructions append containers to the label list of the render context; the
/// label pass visits them from the highest priority down and keeps a label only when no
/// label kept before clashes with it, so ALWAYS labels are kept regardless and never push
/// another one out. The survivors are drawn in ascending priority, so higher ones lie on top.
///
/// Containers are handled through shared pointers, since one label can belong to the lists
/// of several tiles. Label sets (QSet of shared pointers) hash a container by its hashCode
/// and compare by identity: two equal containers stay two members.
class MFMapElementContainer
{
public:
    /// Both boxes start unset.
    MFMapElementContainer(const MFPoint &xy, MFDisplay display, int priority);
    virtual ~MFMapElementContainer() = default;

    /// -1, 0 or 1 as this priority is lower than, equal to or higher than the other's.
    virtual int compareTo(const MFMapElementContainer &other) const;
    /// The same object, or the same priority and equal anchors; never equal to null.
    virtual bool equals(const MFMapElementContainer *other) const;
    /// Draws the label onto the canvas of the tile whose top-left map pixel is origin. The
    /// matrix is the rasteriser's to reuse; a container may overwrite it.
    virtual void draw(const QSharedPointer<MFCanvas> &canvas, const MFPoint &origin,
                      const QSharedPointer<MFMatrix> &matrix, MFFilter filter) = 0;
    /// Whether the absolute box meets the rectangle; touching edges count.
    virtual bool intersects(const MFRectangle &rectangle);
    /// Never when either label is ALWAYS; otherwise whether the absolute boxes meet,
    /// touching edges counting.
    virtual bool clashesWith(const QSharedPointer<MFMapElementContainer> &other);
    /// Whether clashesWith adds a rule of its own to the one above; a subclass that overrides
    /// clashesWith says so here, so that the label pass can test the others' boxes itself.
    virtual bool hasOwnClashRule() const { return false; }
    bool isAlways() const { return display == MFDisplay::ALWAYS; }
    /// (hash of the anchor + 217) x 31 + priority.
    virtual uint hashCode() const;
    /// The anchor.
    virtual MFPoint getPosition() const;
    virtual int getPriority() const;

    /// The box moved to the anchor, computed on first use and kept once it is a valid
    /// rectangle. A container without a box gives the empty rectangle one pixel up and left
    /// of its anchor.
    MFRectangle getBoundaryAbsolute()
    {
        if (!boundaryAbsolute.isValid())
            boundaryAbsolute = boundary.shift(xy);
        return boundaryAbsolute;
    }

    /// Ascending priority: the drawing order. Equal priorities keep no defined order.
    static bool lowerPriority(const QSharedPointer<MFMapElementContainer> &a,
                              const QSharedPointer<MFMapElementContainer> &b);
    /// Descending priority: the placement order of the label pass.
    static bool higherPriority(const QSharedPointer<MFMapElementContainer> &a,
                               const QSharedPointer<MFMapElementContainer> &b);

protected:
    /// Runs draw with the paint's colour passed through the filter and restores the colour
    /// afterwards; with NONE the paint is not touched.
    static void withFilteredColor(const QSharedPointer<MFPaint> &paint, MFFilter filter,
                                  const std::function<void()> &draw);

    /// Relative to xy; unset (all edges -1) until a subclass sets it.
    MFRectangle boundary;
    MFRectangle boundaryAbsolute;
    MFDisplay display;
    int priority;
    /// The anchor in absolute map pixels.
    MFPoint xy;
};

/// The container's hashCode, so that label sets hash by it; equality stays identity.
uint qHash(const QSharedPointer<MFMapElementContainer> &container, uint seed = 0);
