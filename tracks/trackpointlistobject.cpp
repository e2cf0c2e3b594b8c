#include "tracks/trackpointlistobject.h"

#include "tracks/track.h"
#include "tracks/trackmanager.h"

TrackPointListObject::TrackPointListObject(Track *track, TrackManager *trackManager, AbstractManager *appManager,
                                           QObject *parent)
    : AbstractManager(parent)
    , m_track(track)
    , m_trackManager(trackManager)
    , m_appManager(appManager)
{
}

TrackPointListObject::~TrackPointListObject() = default;

Track *TrackPointListObject::track() const
{
    return m_track;
}

TrackManager *TrackPointListObject::trackManager() const
{
    return m_trackManager;
}

AbstractManager *TrackPointListObject::appManager() const
{
    return m_appManager;
}

void TrackPointListObject::createMenus(FontAwesomeSymbols *, Translator *) {}
