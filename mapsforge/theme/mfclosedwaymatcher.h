#pragma once

#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfcodematcher.h"

class MFClosedWayMatcher;

using MFClosedWayMatcherBase =
    MFCodeMatcher<MFClosedWayMatcher, MFClosedMatcher, MFClosedType, MFClosedType::YES, MFMatcherKind::CLOSED_WAY>;

/// Accepts closed ways only (MFClosedType::YES); one object per process (getInstance).
class MFClosedWayMatcher final : public MFClosedWayMatcherBase
{
private:
    friend MFClosedWayMatcherBase;
    MFClosedWayMatcher() = default;
};
