#pragma once

#include <QPointer>

class DatabaseManager;
class GenericFieldList;
class GlobalSettings;
class Track;
class TrackManager;

/// The forms of the track manager: the properties of one track (name, category, comment,
/// folder and line style), a category and folder for every checked track at once, and the
/// category filter of the track list.
///
/// The one-track form writes each change into the track at once; Save lists a track that was
/// never stored and stores the track, Cancel deletes a track that was never stored and
/// otherwise gives the track back the values it had when the form opened. The form for the
/// checked tracks changes nothing before Save. The filter form applies each change to
/// trackList at once; the filter outlives the form.
///
/// Life: made and owned by the track manager. Every form is a GenericFieldList child of the
/// manager that its save or cancel handler deletes later; the handlers are connected with the
/// manager as context. GUI thread only.
class TrackForms
{
public:
    TrackForms(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings);

    /// See the members of the same names of TrackManager.
    GenericFieldList *createTrackEditFields(Track *track);
    void showTrackEditForm(Track *track);
    void showMultiMetadataEditDialog();
    void showFilterDialog();

private:
    void addCategoryField(GenericFieldList *fields, Track *track);
    void addFolderField(GenericFieldList *fields, Track *track);
    void addStyleFields(GenericFieldList *fields, Track *track);
    void connectTrackFormEnd(GenericFieldList *fields, Track *track);

    TrackManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
};
