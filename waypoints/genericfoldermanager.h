#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "core/storage/abstractdatabasestorageitem.h"

class ComboboxButtonField;
class DatabaseManager;
class GenericFolder;
class GenericFolderList;
class ListSelectionObject;
class QuestionObject;
class SortedGenericFolderList;
class TextInputObject;

/// The folders of one kind of content (maps or tracks, by storage type): the stored user
/// folders and, when asked for, the root folder " - " (row id -1, never stored, not
/// deletable) that stands for content in no folder. It offers QML the sorted folder list
/// and the selected row, adds and removes folders through dialog requests, and tells its
/// owner through folderDeleted() what to do with the content of a removed folder; the
/// owner (the map manager, the track manager) keeps the folder ids of its items.
///
/// Ownership: the manager parents both lists; the source list owns the folders; the sorted
/// view shows the source list. The storage facade is handed in by the owner and held
/// through a guarded pointer; without it folders are neither loaded nor stored.
///
/// Removal asks twice (how, then whether): each chain remembers its folder through a
/// guarded pointer, and an answer that arrives when the folder has left the list does
/// nothing. The root, a folder without a stored row and a folder of another manager are
/// never removed. GUI thread only.
class GenericFolderManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SortedGenericFolderList *folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(GenericFolderList *sourceFolders READ sourceFolders NOTIFY sourceFoldersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE set_selectedIndex NOTIFY selectedIndexChanged)

public:
    /// The label of the root folder.
    static constexpr const char *ROOT_FOLDER_LABEL = " - ";

    /// Loads the stored folders of storageType through database (may be null), after the
    /// root folder when withRootFolder is set; the root is then selected.
    GenericFolderManager(AbstractDatabaseStorageItem::StorageType storageType, bool withRootFolder,
                         DatabaseManager *database, QObject *parent = nullptr);
    ~GenericFolderManager() override;

    SortedGenericFolderList *folders() const { return m_folders; }
    GenericFolderList *sourceFolders() const { return m_sourceFolders; }
    /// A row of the sorted view `folders`; -1 when no folder is selected. Its change signal
    /// also goes out when adding or removing a folder puts another folder into the selected
    /// row, so that the owner's folder filter follows the folder the user sees selected.
    int selectedIndex() const { return m_selectedIndex; }
    AbstractDatabaseStorageItem::StorageType storageType() const { return m_storageType; }

    /// Creates, stores, appends and selects a folder with the trimmed label; null, changing
    /// nothing, when the trimmed label is empty.
    GenericFolder *addFolder(const QString &label);
    /// The first folder of the source list whose label equals label exactly; null if none.
    GenericFolder *getFolderForLabel(const QString &label) const;
    /// The first folder of the source list with row id id; when none has it, the first
    /// folder of the list (the root where there is one) if defaultOnError is set, else null.
    GenericFolder *getFolderForId(qlonglong id, bool defaultOnError) const;
    /// The row id of the folder in the selected row, -1 when that row does not exist.
    qlonglong getSelectedFolderId() const;
    /// Selects the first sorted row whose folder has row id id and returns it; returns -1
    /// and keeps the selection when there is none.
    int setSelectedFolderId(qlonglong id);

    /// Asks for a name (showTextInputDialog) and adds a folder with it on OK.
    Q_INVOKABLE void addFolderUI();
    /// The same; onAdded (may be empty) then receives the new folder.
    void addFolderUI(const std::function<void(GenericFolder *)> &onAdded);
    /// Makes the button of a form's folder field, a combo box over `folders`, add a folder:
    /// the button shows "+", a press asks for the name, and the new folder becomes the
    /// field's choice (its currentIndexChanged tells the form's owner).
    void offerNewFolderOn(ComboboxButtonField *field);
    /// Asks how to remove the folder (showListSelectionDialog: the folder only, or with its
    /// content), then whether (showQuestionDialog), and removes it on OK. Does nothing for
    /// null, the root, a folder without a stored row or one not in this manager's list.
    Q_INVOKABLE void removeFolderUI(GenericFolder *folder);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false. Lists are only swapped, never
    /// deleted or re-parented; null is refused like an equal value.
    bool update_folders(SortedGenericFolderList *folders);
    bool update_sourceFolders(GenericFolderList *sourceFolders);
    bool set_selectedIndex(int selectedIndex);

signals:
    void foldersChanged(SortedGenericFolderList *folders);
    void sourceFoldersChanged(GenericFolderList *sourceFolders);
    void selectedIndexChanged(int selectedIndex);
    /// Never emitted by the manager itself; part of the dialog requests its owner relays.
    void showMessageDialog(QString title, QString message);
    void showQuestionDialog(QuestionObject *info);
    void showTextInputDialog(TextInputObject *info);
    void showListSelectionDialog(ListSelectionObject *info);
    /// A folder was removed: its owner deletes the items of folderId when deleteContent is
    /// set, then moves the items still in folderId to the root (-1).
    void folderDeleted(qlonglong folderId, bool deleteContent);

private:
    /// Whether folder may be removed: a stored, deletable folder of this manager's list.
    bool isRemovable(GenericFolder *folder) const;
    void askRemoveQuestion(const QPointer<GenericFolder> &folder, bool deleteContent);
    void removeFolder(GenericFolder *folder, bool deleteContent);

    AbstractDatabaseStorageItem::StorageType m_storageType;
    QPointer<DatabaseManager> m_database;
    SortedGenericFolderList *m_folders;
    GenericFolderList *m_sourceFolders;
    int m_selectedIndex = -1;
};
