#include "media/mediaentrylist.h"

MediaEntryList::MediaEntryList(QObject *parent)
    : QQmlObjectListModel<MediaEntry>(parent)
{
}

MediaEntryList::~MediaEntryList() = default;

#include "moc_mediaentrylist.cpp"
