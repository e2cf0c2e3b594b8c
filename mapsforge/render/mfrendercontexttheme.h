#pragma once

#include <QtGlobal>

#include "mapsforge/render/mfworkbudget.h"

/// What a render context needs of its render theme: how many drawing levels each layer has,
/// the scaling of the theme's stroke widths and text sizes for the zoom level of the job, and
/// where a job that spent a kind of its work budget says so.
/// The theme itself, with its rules and their matching, belongs to the theme stage, which
/// implements this; the render stage knows it only through this interface.
///
/// Used by the thread of the job only; implementations take no lock.
class MFRenderContextTheme
{
public:
    virtual ~MFRenderContextTheme() = default;

    /// The number of drawing levels: how many level lists each layer of a render context has.
    virtual int getLevels() const = 0;
    /// Scales the stroke widths of the zoom level by the factor.
    virtual void scaleStrokeWidth(float factor, int zoomLevel) = 0;
    /// Scales the text sizes of the zoom level by the factor.
    virtual void scaleTextSize(float factor, int zoomLevel) = 0;
    /// A job drawing with the theme spent its budget of the kind (bound): by default nothing
    /// happens; a theme warns once.
    virtual void workBudgetSpent(MFWorkBudget::Kind kind, qint64 bound)
    {
        Q_UNUSED(kind)
        Q_UNUSED(bound)
    }
};
