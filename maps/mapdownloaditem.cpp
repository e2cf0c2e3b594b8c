#include "maps/mapdownloaditem.h"

#include <QVariant>

MapDownloadItem::MapDownloadItem(const QString &label, QObject *parent)
    : KeyValueItem(label, QVariant(QString()), parent)
{
}

MapDownloadItem::~MapDownloadItem() = default;

bool MapDownloadItem::update_url(const QString &url)
{
    if (m_url == url)
        return false;
    m_url = url;
    emit urlChanged(m_url);
    return true;
}

bool MapDownloadItem::update_fileSize(qlonglong fileSize)
{
    if (m_fileSize == fileSize)
        return false;
    m_fileSize = fileSize;
    emit fileSizeChanged(m_fileSize);
    return true;
}

bool MapDownloadItem::update_region(const QString &region)
{
    if (m_region == region)
        return false;
    m_region = region;
    emit regionChanged(m_region);
    return true;
}

#include "moc_mapdownloaditem.cpp"
