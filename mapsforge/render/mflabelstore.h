#pragma once

#include <QList>
#include <QSharedPointer>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"

/// Where a renderer that does not draw labels into its tiles leaves them, for a viewer to
/// draw the labels of the tiles it shows.
class MFLabelStore
{
public:
    virtual ~MFLabelStore() = default;

    /// Forgets every stored label.
    virtual void clear() = 0;
    /// Rises with every store, so a caller can tell whether labels came in since it asked.
    virtual int getVersion() const = 0;
    /// The labels stored for the tiles from upperLeft to lowerRight.
    virtual QList<QSharedPointer<MFMapElementContainer>> getVisibleLabels(const MFTile &upperLeft,
                                                                          const MFTile &lowerRight) = 0;
};
