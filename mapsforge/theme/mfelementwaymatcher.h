#pragma once

#include "mapsforge/theme/mfcodematcher.h"
#include "mapsforge/theme/mfelementmatcher.h"

class MFElementWayMatcher;

using MFElementWayMatcherBase =
    MFCodeMatcher<MFElementWayMatcher, MFElementMatcher, MFElementType, MFElementType::WAY, MFMatcherKind::ELEMENT_WAY>;

/// Accepts ways only (MFElementType::WAY); one object per process (getInstance).
class MFElementWayMatcher final : public MFElementWayMatcherBase
{
private:
    friend MFElementWayMatcherBase;
    MFElementWayMatcher() = default;
};
