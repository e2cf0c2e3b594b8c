#include "media/mediamanagerobject.h"

MediaManagerObject::MediaManagerObject(QObject *parent)
    : QObject(parent)
{
}

MediaManagerObject::~MediaManagerObject() = default;

bool MediaManagerObject::set_selectedMediaFile(const QString &selectedMediaFile)
{
    if (m_selectedMediaFile == selectedMediaFile)
        return false;
    m_selectedMediaFile = selectedMediaFile;
    emit selectedMediaFileChanged(m_selectedMediaFile);
    return true;
}

bool MediaManagerObject::update_autoModifySourceList(bool autoModifySourceList)
{
    if (m_autoModifySourceList == autoModifySourceList)
        return false;
    m_autoModifySourceList = autoModifySourceList;
    emit autoModifySourceListChanged(m_autoModifySourceList);
    return true;
}

#include "moc_mediamanagerobject.cpp"
