#pragma once

#include <QString>
#include <QVariant>

/// Pure rules of the program start-up, kept apart from main() so they can be tested.
namespace StartupRules {

/// Text for QT_SCALE_FACTOR from the stored "userScreenScalingFactor", or an empty
/// text when the environment must stay unchanged (a value outside the open
/// interval (0.1, 5.0), or not a number).
QString scaleFactorEnvironmentValue(const QVariant &storedFactor);

/// Maximum thread count for the global pool: never below 4.
int raisedMaxThreadCount(int currentMax);

} // namespace StartupRules
