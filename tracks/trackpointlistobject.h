#pragma once

#include <QObject>
#include <QPointer>

#include "app/abstractmanager.h"

class Track;
class TrackManager;

/// The request object of the list of points of the track being drawn. The requester
/// registers it with the application manager (so its dialog requests reach the user
/// interface), connects finished() and hands it to the page that lists the points; the page
/// reports finished() once it is closed, and closes itself on requestClose().
///
/// The track may be null (no track is being drawn): the list is then empty. The object
/// holds the track and the managers through guarded pointers and owns nothing. GUI thread
/// only.
class TrackPointListObject : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track CONSTANT)
    Q_PROPERTY(TrackManager *trackManager READ trackManager CONSTANT)

public:
    TrackPointListObject(Track *track, TrackManager *trackManager, AbstractManager *appManager,
                         QObject *parent = nullptr);
    ~TrackPointListObject() override;

    Track *track() const;
    TrackManager *trackManager() const;
    AbstractManager *appManager() const;

signals:
    /// The list was closed.
    void finished();
    /// The list should close (the editing mode changed).
    void requestClose();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    QPointer<Track> m_track;
    QPointer<TrackManager> m_trackManager;
    QPointer<AbstractManager> m_appManager;
};
