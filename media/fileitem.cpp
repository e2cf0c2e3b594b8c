#include "media/fileitem.h"

#include <QFileInfo>

FileItem::FileItem(QObject *parent)
    : QObject(parent)
{
}

FileItem::~FileItem() = default;

bool FileItem::update_filename(const QString &filename)
{
    if (m_filename == filename)
        return false;
    m_filename = filename;
    // The shown name is set before filenameChanged goes out, so that its receivers see it (with
    // signals blocked neither changes). A call, not a connection of each item to itself: a
    // listing makes thousands of items.
    if (!signalsBlocked())
        update_readableFilename(QFileInfo(m_filename).fileName());
    emit filenameChanged(m_filename);
    return true;
}

bool FileItem::update_readableFilename(const QString &readableFilename)
{
    if (m_readableFilename == readableFilename)
        return false;
    m_readableFilename = readableFilename;
    emit readableFilenameChanged(m_readableFilename);
    return true;
}

bool FileItem::update_fileSize(qlonglong fileSize)
{
    if (m_fileSize == fileSize)
        return false;
    m_fileSize = fileSize;
    emit fileSizeChanged(m_fileSize);
    return true;
}

bool FileItem::update_fileDate(const QDateTime &fileDate)
{
    if (m_fileDate == fileDate)
        return false;
    m_fileDate = fileDate;
    emit fileDateChanged(m_fileDate);
    return true;
}

bool FileItem::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

bool FileItem::update_isDirectory(bool isDirectory)
{
    if (m_isDirectory == isDirectory)
        return false;
    m_isDirectory = isDirectory;
    emit isDirectoryChanged(m_isDirectory);
    return true;
}

#include "moc_fileitem.cpp"
