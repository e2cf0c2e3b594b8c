#include "genericonlinemap/mapsforge/mfsubfileparameterbuilder.h"

#include "genericonlinemap/mapsforge/mfsubfileparameter.h"

QSharedPointer<MFSubFileParameter> MFSubFileParameterBuilder::build() const
{
    return QSharedPointer<MFSubFileParameter>::create(*this);
}
