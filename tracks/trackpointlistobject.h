#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class GenericFieldList;
class Track;
class TrackManager;
class TrackPoint;
class TrackPointListModelWrapper;

/// The manager of the dialog that lists the points of the track being drawn: the list model
/// of the points, the dialog's Close entry, the pop-up menu of one point (Edit, Delete) and
/// the form of one point's values. Moves and removals go to the track manager, which stores
/// them and recomputes the track.
///
/// Life: the requester creates it, registers it with the application manager (so its dialog
/// requests reach the user interface), connects finished() and hands it to the dialog; the
/// dialog reports finished() once it is closed, closes itself on requestClose(), hides itself
/// on requestHideDialog() while a point form is open and shows itself again on
/// requestShowDialog(). The point list model, forms and their menu lists are its children.
///
/// Points are values without signals: the pop-up and the form name their point by its index,
/// which the form keeps current while points are added or removed before it, and re-read the
/// point whenever they use it. A form whose point leaves the track ends (editingFinished) and
/// writes nothing more. The track and the managers are held through guarded pointers: once
/// the track manager is gone, nothing is stored. GUI thread only.
class TrackPointListObject : public AbstractListManager, public ListManagerInterface<TrackPoint>
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track NOTIFY trackChanged)
    Q_PROPERTY(
        TrackPointListModelWrapper *trackPointListModel READ trackPointListModel NOTIFY trackPointListModelChanged)
    Q_PROPERTY(TrackManager *trackManager READ trackManager CONSTANT)

public:
    TrackPointListObject(Track *track, TrackManager *trackManager, AbstractManager *appManager,
                         QObject *parent = nullptr);
    ~TrackPointListObject() override;

    Track *track() const;
    TrackPointListModelWrapper *trackPointListModel() const { return m_trackPointListModel; }
    TrackManager *trackManager() const;
    AbstractManager *appManager() const;

    /// Emits requestClose.
    Q_INVOKABLE void handleClose(int windowId) override;
    /// Marks the point at index through the track's drawing indicator; an index outside the
    /// track changes nothing, except that a track without points is marked -1.
    Q_INVOKABLE void selectTrackpoint(int index);
    /// The pop-up menu of the point at index (Edit, Delete); an index without a point is
    /// logged and leaves the entries as they are.
    Q_INVOKABLE void createPopupMenuForListEntry(int index);
    void createPopupMenuForListEntry(TrackPoint *point) override;

    /// The form of the point at index, a child of this object: its 16 fields show the
    /// point's values in the display units of now and write each change straight into the
    /// point; save() stores the point through the track manager. Null without a point.
    GenericFieldList *createTrackPointEditFields(int index);

public slots:
    bool update_track(Track *track);
    bool update_trackPointListModel(TrackPointListModelWrapper *trackPointListModel);

signals:
    void trackChanged(Track *track);
    void trackPointListModelChanged(TrackPointListModelWrapper *trackPointListModel);
    /// The list was closed (emitted by the dialog).
    void finished();
    /// The list should close (Close, or the editing mode changed).
    void requestClose();
    /// A point form opens: the dialog hides until requestShowDialog.
    void requestHideDialog();
    void requestShowDialog();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    /// Opens the form of the point at index as a page whose Close saves it.
    void editPoint(int index);
    /// Removes the point at index through the track manager.
    void deletePoint(int index);
    /// The point the form's index names now, or null once it left the track.
    TrackPoint *formPoint(const std::shared_ptr<int> &index) const;

    QPointer<Track> m_track;
    TrackPointListModelWrapper *m_trackPointListModel;
    QPointer<TrackManager> m_trackManager;
    QPointer<AbstractManager> m_appManager;
};
