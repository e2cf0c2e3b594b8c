#pragma once

#include <QSharedPointer>

#include "mapsforge/render/mfjob.h"

class MFDisplayModel;
class MFMapDataStore;
class MFRenderThemeHolder;

/// A job of the vector renderer: the tile with the map data store to read it from, the
/// theme holder, the display model, the text scale and whether only labels are wanted.
/// The data store and the holder may be null (the hill-shading provider makes jobs without
/// either, only to obtain a render context). Immutable once made; the hash is computed by
/// the constructor.
class MFRendererJob : public MFJob
{
public:
    /// With a data store, a text scale that is not above 0 (or NaN) is logged ("invalid
    /// textScale: ") and replaced by 1.0; without one it is kept.
    MFRendererJob(const MFTile &tile, const QSharedPointer<MFMapDataStore> &mapDataStore,
                  const QSharedPointer<MFRenderThemeHolder> &renderThemeHolder,
                  const QSharedPointer<MFDisplayModel> &displayModel, float textScale, bool isTransparent,
                  bool labelsOnly);

    /// The same object, or another renderer job with the base equality, the same data store,
    /// theme holder and display model objects, the same text scale bits and labels flag.
    bool equals(const MFJob *other) const override;
    uint hashCode() const override;
    bool operator==(const MFRendererJob &other) const { return equals(&other); }

    /// The same job for another tile (the label pass asks the tile cache about neighbours).
    QSharedPointer<MFRendererJob> otherTile(const MFTile &tile) const;

    const QSharedPointer<MFDisplayModel> displayModel;
    const bool labelsOnly;
    const QSharedPointer<MFMapDataStore> mapDataStore;
    const QSharedPointer<MFRenderThemeHolder> renderThemeHolder;
    const float textScale;

private:
    uint computeHashCode() const;

    const uint hashCodeValue;
};
