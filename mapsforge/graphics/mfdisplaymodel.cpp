#include "mapsforge/graphics/mfdisplaymodel.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfnumberutils.h"

namespace {

const int DEFAULT_BACKGROUND_COLOR = int(0xFFEEEEEEu);
const float DEFAULT_MAX_TEXT_WIDTH_FACTOR = 0.7f;
const int DEFAULT_TILE_SIZE = 256;
const int DEFAULT_TILE_SIZE_MULTIPLE = 64;

} // namespace

float MFDisplayModel::s_deviceScaleFactor = 1.0f;
float MFDisplayModel::s_defaultUserScaleFactor = 1.0f;

MFDisplayModel::MFDisplayModel()
    : m_backgroundColor(DEFAULT_BACKGROUND_COLOR)
    , m_fixedTileSize(0)
    , m_maxTextWidth(0)
    , m_maxTextWidthFactor(DEFAULT_MAX_TEXT_WIDTH_FACTOR)
    , m_tileSize(DEFAULT_TILE_SIZE)
    , m_tileSizeMultiple(DEFAULT_TILE_SIZE_MULTIPLE)
    , m_userScaleFactor(s_defaultUserScaleFactor)
    , m_filter(MFFilter::NONE)
    , m_themeCallback(nullptr)
{
    setTileSize();
}

float MFDisplayModel::getDeviceScaleFactor()
{
    return s_deviceScaleFactor;
}

void MFDisplayModel::setDeviceScaleFactor(float factor)
{
    s_deviceScaleFactor = factor;
}

float MFDisplayModel::getDefaultUserScaleFactor()
{
    return s_defaultUserScaleFactor;
}

void MFDisplayModel::setDefaultUserScaleFactor(float factor)
{
    s_defaultUserScaleFactor = factor;
}

void MFDisplayModel::setMaxTextWidthFactor(float factor)
{
    m_maxTextWidthFactor = factor;
    setMaxTextWidth();
}

float MFDisplayModel::getScaleFactor() const
{
    return m_userScaleFactor * s_deviceScaleFactor;
}

void MFDisplayModel::setFixedTileSize(int tileSize)
{
    m_fixedTileSize = tileSize;
    setTileSize();
}

void MFDisplayModel::setTileSizeMultiple(int multiple)
{
    if (multiple < 1) {
        qCWarning(lcMapsforge).nospace() << "display model: tile size multiple must be positive: " << multiple;
        return;
    }
    m_tileSizeMultiple = multiple;
    setTileSize();
}

void MFDisplayModel::setUserScaleFactor(float factor)
{
    m_userScaleFactor = factor;
    setTileSize();
}

bool MFDisplayModel::equals(const MFDisplayModel &other) const
{
    if (this == &other)
        return true;
    return m_backgroundColor == other.m_backgroundColor && m_filter == other.m_filter
           && m_fixedTileSize == other.m_fixedTileSize && m_maxTextWidth == other.m_maxTextWidth
           && MFNumberUtils::floatToBits(m_maxTextWidthFactor) == MFNumberUtils::floatToBits(other.m_maxTextWidthFactor)
           && m_tileSize == other.m_tileSize && m_tileSizeMultiple == other.m_tileSizeMultiple
           && MFNumberUtils::floatToBits(m_userScaleFactor) == MFNumberUtils::floatToBits(other.m_userScaleFactor);
}

uint MFDisplayModel::hashCode() const
{
    uint hash = 31u + uint(m_backgroundColor);
    hash = hash * 31u + uint(m_filter);
    hash = hash * 31u + uint(m_fixedTileSize);
    hash = hash * 31u + uint(m_maxTextWidth);
    hash = hash * 31u + uint(MFNumberUtils::floatToBits(m_maxTextWidthFactor));
    hash = hash * 31u + uint(m_tileSize);
    hash = hash * 31u + uint(m_tileSizeMultiple);
    hash = hash * 31u + uint(MFNumberUtils::floatToBits(m_userScaleFactor));
    return hash;
}

void MFDisplayModel::setTileSize()
{
    if (m_fixedTileSize != 0) {
        m_tileSize = m_fixedTileSize;
    } else {
        const float multiples = DEFAULT_TILE_SIZE * s_deviceScaleFactor * m_userScaleFactor / m_tileSizeMultiple;
        // A negative or NaN product gives the smallest size, the multiple itself.
        const int rounded = multiples >= 0.0f ? qRound(multiples) : 0;
        m_tileSize = qMax(rounded * m_tileSizeMultiple, m_tileSizeMultiple);
    }
    setMaxTextWidth();
}

void MFDisplayModel::setMaxTextWidth()
{
    m_maxTextWidth = int(m_tileSize * m_maxTextWidthFactor);
}

uint qHash(const MFDisplayModel &model, uint seed)
{
    return model.hashCode() ^ seed;
}
