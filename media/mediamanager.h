#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"

/// The model of the media dialog: shows the media entries of one list (a waypoint's) as
/// `mediaFiles`, builds the dialog's menus and the pop-up menu of one entry, and views,
/// plays, selects, deletes, imports images and records audio notes. It shows nothing itself:
/// everything goes out as the dialog requests of the manager base.
///
/// QML creates one per dialog and binds appManager (which registers the manager there),
/// mediaFilesSource, selectedMediaFile, autoModifySourceList and windowId. The manager owns
/// mediaFiles and its question and recorder request objects, never mediaFilesSource. With
/// autoModifySourceList it changes the source list itself (removes deleted and appends added
/// entries); otherwise the listener of mediaDeleted and mediaImported does.
///
/// Deletion removes a file from disk only when it lies inside the data folder (symbolic
/// links resolved): a file elsewhere belongs to the user and is only taken off the list, and
/// a toast says so. GUI thread only.
class MediaManager : public AbstractListManager, public ListManagerInterface<MediaEntry>
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(SortedMediaEntryList *mediaFiles READ mediaFiles NOTIFY mediaFilesChanged)
    Q_PROPERTY(MediaEntryList *mediaFilesSource READ mediaFilesSource WRITE set_mediaFilesSource NOTIFY
                   mediaFilesSourceChanged)
    Q_PROPERTY(bool autoModifySourceList READ autoModifySourceList WRITE set_autoModifySourceList NOTIFY
                   autoModifySourceListChanged)
    Q_PROPERTY(MediaEntry::MediaType selectableMediaType READ selectableMediaType WRITE set_selectableMediaType NOTIFY
                   selectableMediaTypeChanged)
    Q_PROPERTY(
        QString selectedMediaFile READ selectedMediaFile WRITE set_selectedMediaFile NOTIFY selectedMediaFileChanged)

public:
    explicit MediaManager(QObject *parent = nullptr);
    ~MediaManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    SortedMediaEntryList *mediaFiles() const { return m_mediaFiles; }
    MediaEntryList *mediaFilesSource() const { return m_mediaFilesSource; }
    bool autoModifySourceList() const { return m_autoModifySourceList; }
    MediaEntry::MediaType selectableMediaType() const { return m_selectableMediaType; }
    QString selectedMediaFile() const { return m_selectedMediaFile; }

    /// Fills popupMenuEntries for one entry: View or Play, Select or Deselect for the
    /// selectable kind, Delete for a deletable entry.
    Q_INVOKABLE void createPopupMenuForListEntry(MediaEntry *mediaFile) override;

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_appManager(AbstractManager *appManager);
    bool update_mediaFiles(SortedMediaEntryList *mediaFiles);
    bool set_mediaFilesSource(MediaEntryList *mediaFilesSource);
    bool set_autoModifySourceList(bool autoModifySourceList);
    bool set_selectableMediaType(MediaEntry::MediaType selectableMediaType);
    bool set_selectedMediaFile(const QString &selectedMediaFile);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void mediaFilesChanged(SortedMediaEntryList *mediaFiles);
    void mediaFilesSourceChanged(MediaEntryList *mediaFilesSource);
    void autoModifySourceListChanged(bool autoModifySourceList);
    void selectableMediaTypeChanged(MediaEntry::MediaType selectableMediaType);
    void selectedMediaFileChanged(QString selectedMediaFile);

    /// A file was added to the media folder.
    void mediaImported(QString filename, MediaEntry::MediaType mediaType);
    /// A confirmed deletion was carried out; filename is the entry's file.
    void mediaDeleted(QString filename);
    /// The user chose Select (the entry's file) or Deselect (an empty string).
    void mediaMarkedAsSelected(QString filename);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void askToDelete(MediaEntry *mediaFile);
    void deleteMedia(MediaEntry *mediaFile);
    void requestAddImages();
    void importImages(const QStringList &files);
    void requestAudioRecording();
    void addImportedMedia(const QString &file, MediaEntry::MediaType mediaType);

    QPointer<AbstractManager> m_appManager;
    SortedMediaEntryList *m_mediaFiles;
    QPointer<MediaEntryList> m_mediaFilesSource;
    bool m_autoModifySourceList = true;
    MediaEntry::MediaType m_selectableMediaType = MediaEntry::MT_Image;
    QString m_selectedMediaFile;
};
