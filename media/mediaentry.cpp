#include "media/mediaentry.h"

#include <QFileInfo>

#include <atomic>

#include "genericonlinemap/utils.h"

namespace {

std::atomic<int> s_mediaEntryCounter{0};

} // namespace

MediaEntry::MediaEntry(MediaType mediaType, const QString &file, bool isDeleteable, QObject *parent)
    : QObject(parent)
    , m_mediaType(mediaType)
    , m_file(file)
    , m_name(plainNameFromFileName(QFileInfo(file).completeBaseName()))
    , m_isDeleteable(isDeleteable)
    , m_addedCounter(s_mediaEntryCounter.fetch_add(1))
{
}

MediaEntry::~MediaEntry() = default;

bool MediaEntry::update_mediaType(MediaEntry::MediaType mediaType)
{
    if (m_mediaType == mediaType)
        return false;
    m_mediaType = mediaType;
    emit mediaTypeChanged(m_mediaType);
    return true;
}

bool MediaEntry::update_file(const QString &file)
{
    if (m_file == file)
        return false;
    m_file = file;
    emit fileChanged(m_file);
    return true;
}

bool MediaEntry::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool MediaEntry::update_isDeleteable(bool isDeleteable)
{
    if (m_isDeleteable == isDeleteable)
        return false;
    m_isDeleteable = isDeleteable;
    emit isDeleteableChanged(m_isDeleteable);
    return true;
}

#include "moc_mediaentry.cpp"
