#pragma once

#include "genericonlinemap/mapsforge/mfmapelementcontainer.h"

/// A symbol bitmap as a label. Declared here so that a caption can keep the symbol it
/// belongs to; its box, drawing and equality come with the labels along ways.
class MFSymbolContainer : public MFMapElementContainer
{
public:
    using MFMapElementContainer::MFMapElementContainer;
};
