#pragma once

#include "mapsforge/theme/mfclosedmatcher.h"
#include "mapsforge/theme/mfcodematcher.h"

class MFLinearWayMatcher;

using MFLinearWayMatcherBase =
    MFCodeMatcher<MFLinearWayMatcher, MFClosedMatcher, MFClosedType, MFClosedType::NO, MFMatcherKind::LINEAR_WAY>;

/// Accepts open ways only (MFClosedType::NO); one object per process (getInstance).
class MFLinearWayMatcher final : public MFLinearWayMatcherBase
{
private:
    friend MFLinearWayMatcherBase;
    MFLinearWayMatcher() = default;
};
