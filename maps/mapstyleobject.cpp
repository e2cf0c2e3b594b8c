#include "maps/mapstyleobject.h"

#include "ui/translator.h"

namespace {
const char *const DEFAULT_THEME = ":/osmarender/osmarender.xml";
const char *const KEY_UNIQUE_STYLE_ID = "usid";
} // namespace

MapStyleObject::MapStyleObject(qlonglong dbRowId, const QString &filename, qlonglong timeModified,
                               MapFileObject::MapType mapType, const QString &name, const QString &flags,
                               QObject *parent)
    : QObject(parent)
{
    connect(this, &MapStyleObject::timeModifiedChanged, this, &MapStyleObject::deriveModifiedDateTime);
    m_dbRowId = dbRowId;
    m_filename = filename;
    m_timeModified = timeModified;
    deriveModifiedDateTime();
    m_mapType = mapType;
    m_name = name;
    m_flags = flags;
    m_enableHillshading = false;
    m_loadedAsStyle = -1;
    m_mapsforgeSettings = new MapsforgeStyleSettings(this);
    m_mapsforgeSettings->setSettingsString(m_flags);
    connect(this, &MapStyleObject::flags2Changed, this, &MapStyleObject::normaliseFlags2);
}

MapStyleObject::~MapStyleObject() = default;

MapStyleObject *MapStyleObject::createDefaultStyle()
{
    return new MapStyleObject(-1, QLatin1String(DEFAULT_THEME), QDateTime::currentMSecsSinceEpoch(),
                              MapFileObject::MapType_Mapsforge, Translator::instance()->strDefaultMapsforgeStyle(),
                              QString(), nullptr);
}

MapStyleObject *MapStyleObject::clone(bool keepDbRowId)
{
    auto *copy = new MapStyleObject(keepDbRowId ? m_dbRowId : -1, m_filename, m_timeModified, m_mapType, m_name,
                                    m_flags, nullptr);
    copy->set_enableHillshading(m_enableHillshading);
    copy->set_flags2(m_flags2);
    return copy;
}

MapStyleObject *MapStyleObject::clone()
{
    return clone(false);
}

QString MapStyleObject::getMapTypeString() const
{
    return MapFileObject::getMapTypeString(m_mapType);
}

QString MapStyleObject::getUniqueStyleId() const
{
    return m_flags2.value(QLatin1String(KEY_UNIQUE_STYLE_ID)).toString();
}

void MapStyleObject::setUniqueStyleId(const QString &id)
{
    m_flags2.insert(QLatin1String(KEY_UNIQUE_STYLE_ID), id);
}

void MapStyleObject::deriveModifiedDateTime()
{
    update_modifiedDateTime(QDateTime::fromMSecsSinceEpoch(m_timeModified));
}

void MapStyleObject::normaliseFlags2()
{
    setUniqueStyleId(m_flags2.value(QLatin1String(KEY_UNIQUE_STYLE_ID)).toString());
}

bool MapStyleObject::set_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool MapStyleObject::set_filename(const QString &filename)
{
    if (m_filename == filename)
        return false;
    m_filename = filename;
    emit filenameChanged(m_filename);
    return true;
}

bool MapStyleObject::set_timeModified(qlonglong timeModified)
{
    if (m_timeModified == timeModified)
        return false;
    m_timeModified = timeModified;
    emit timeModifiedChanged(m_timeModified);
    return true;
}

bool MapStyleObject::set_mapType(MapFileObject::MapType mapType)
{
    if (m_mapType == mapType)
        return false;
    m_mapType = mapType;
    emit mapTypeChanged(m_mapType);
    return true;
}

bool MapStyleObject::set_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool MapStyleObject::set_flags(const QString &flags)
{
    if (m_flags == flags)
        return false;
    m_flags = flags;
    emit flagsChanged(m_flags);
    return true;
}

bool MapStyleObject::update_mapsforgeSettings(MapsforgeStyleSettings *mapsforgeSettings)
{
    if (m_mapsforgeSettings == mapsforgeSettings)
        return false;
    m_mapsforgeSettings = mapsforgeSettings;
    emit mapsforgeSettingsChanged(m_mapsforgeSettings);
    return true;
}

bool MapStyleObject::set_enableHillshading(bool enableHillshading)
{
    if (m_enableHillshading == enableHillshading)
        return false;
    m_enableHillshading = enableHillshading;
    emit enableHillshadingChanged(m_enableHillshading);
    return true;
}

bool MapStyleObject::set_flags2(const QVariantHash &flags2)
{
    if (m_flags2 == flags2)
        return false;
    m_flags2 = flags2;
    emit flags2Changed(m_flags2);
    return true;
}

bool MapStyleObject::update_loadedAsStyle(int loadedAsStyle)
{
    if (m_loadedAsStyle == loadedAsStyle)
        return false;
    m_loadedAsStyle = loadedAsStyle;
    emit loadedAsStyleChanged(m_loadedAsStyle);
    return true;
}

bool MapStyleObject::update_modifiedDateTime(const QDateTime &modifiedDateTime)
{
    if (m_modifiedDateTime == modifiedDateTime)
        return false;
    m_modifiedDateTime = modifiedDateTime;
    emit modifiedDateTimeChanged(m_modifiedDateTime);
    return true;
}

#include "moc_mapstyleobject.cpp"
