#include "mapsforge/render/mfrendererjob.h"

#include <cstring>

#include "mapsforge/core/mapsforgelogging.h"

namespace {

float checkedTextScale(float textScale, bool hasMapDataStore)
{
    if (hasMapDataStore && !(textScale > 0.0f)) {
        qCWarning(lcMapsforge).noquote() << "invalid textScale:" << textScale;
        return 1.0f;
    }
    return textScale;
}

quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint identity(const void *object)
{
    return uint(quintptr(object));
}

} // namespace

MFRendererJob::MFRendererJob(const MFTile &tile, const QSharedPointer<MFMapDataStore> &mapDataStore,
                             const QSharedPointer<MFRenderThemeHolder> &renderThemeHolder,
                             const QSharedPointer<MFDisplayModel> &displayModel, float textScale, bool isTransparent,
                             bool labelsOnly)
    : MFJob(tile, isTransparent)
    , displayModel(displayModel)
    , labelsOnly(labelsOnly)
    , mapDataStore(mapDataStore)
    , renderThemeHolder(renderThemeHolder)
    , textScale(checkedTextScale(textScale, !mapDataStore.isNull()))
    , hashCodeValue(computeHashCode())
{
}

uint MFRendererJob::computeHashCode() const
{
    uint h = tile.hashCode();
    h = 31 * h + identity(mapDataStore.data());
    h = 31 * h + floatBits(textScale);
    if (renderThemeHolder)
        h = 31 * h + identity(renderThemeHolder.data());
    return h;
}

bool MFRendererJob::equals(const MFJob *other) const
{
    if (other == this)
        return true;
    const auto *job = dynamic_cast<const MFRendererJob *>(other);
    if (!job || !MFJob::equals(other))
        return false;
    return mapDataStore == job->mapDataStore && floatBits(textScale) == floatBits(job->textScale)
           && renderThemeHolder == job->renderThemeHolder && labelsOnly == job->labelsOnly
           && displayModel == job->displayModel;
}

uint MFRendererJob::hashCode() const
{
    return hashCodeValue;
}

QSharedPointer<MFRendererJob> MFRendererJob::otherTile(const MFTile &tile) const
{
    return QSharedPointer<MFRendererJob>::create(tile, mapDataStore, renderThemeHolder, displayModel, textScale,
                                                 hasAlpha, labelsOnly);
}
