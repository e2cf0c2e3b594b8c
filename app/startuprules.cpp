#include "app/startuprules.h"

#include <algorithm>

namespace StartupRules {

QString scaleFactorEnvironmentValue(const QVariant &storedFactor)
{
    bool ok = false;
    double factor = storedFactor.toDouble(&ok);
    if (!ok)
        factor = 0.0;
    if (factor > 0.1 && factor < 5.0)
        return QString::number(factor, 'f', 2);
    return QString();
}

int raisedMaxThreadCount(int currentMax)
{
    return std::max(currentMax, 4);
}

} // namespace StartupRules
