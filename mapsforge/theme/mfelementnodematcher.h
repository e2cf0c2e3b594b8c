#pragma once

#include "mapsforge/theme/mfcodematcher.h"
#include "mapsforge/theme/mfelementmatcher.h"

class MFElementNodeMatcher;

using MFElementNodeMatcherBase = MFCodeMatcher<MFElementNodeMatcher, MFElementMatcher, MFElementType,
                                               MFElementType::NODE, MFMatcherKind::ELEMENT_NODE>;

/// Accepts points of interest only (MFElementType::NODE); one object per process (getInstance).
class MFElementNodeMatcher final : public MFElementNodeMatcherBase
{
private:
    friend MFElementNodeMatcherBase;
    MFElementNodeMatcher() = default;
};
