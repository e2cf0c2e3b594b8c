#include "waypoints/genericfolder.h"

namespace {
const char *const KEY_LABEL = "lbl";
} // namespace

GenericFolder::GenericFolder(StorageType storageType, const QString &label, QObject *parent)
    : AbstractDatabaseStorageItem(storageType, parent)
    , m_label(label)
{
}

GenericFolder::~GenericFolder() = default;

void GenericFolder::loadFromMap(const QVariantMap &map)
{
    const auto it = map.constFind(QLatin1String(KEY_LABEL));
    if (it != map.constEnd())
        update_label(it.value().toString());
}

QVariantMap GenericFolder::toMap()
{
    return {{QLatin1String(KEY_LABEL), m_label}};
}

AbstractDatabaseStorageItem *GenericFolder::createInstance()
{
    return new GenericFolder(storageType(), QString());
}

void GenericFolder::initialize() {}

bool GenericFolder::update_label(const QString &label)
{
    if (m_label == label)
        return false;
    m_label = label;
    emit labelChanged(m_label);
    return true;
}

bool GenericFolder::update_deletable(bool deletable)
{
    if (m_deletable == deletable)
        return false;
    m_deletable = deletable;
    emit deletableChanged(m_deletable);
    return true;
}

#include "moc_genericfolder.cpp"
