#include "mapsforge/reader/mfsubfileparameterbuilder.h"

#include "mapsforge/reader/mfsubfileparameter.h"

QSharedPointer<MFSubFileParameter> MFSubFileParameterBuilder::build() const
{
    return QSharedPointer<MFSubFileParameter>::create(*this);
}
