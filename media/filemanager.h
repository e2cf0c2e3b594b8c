#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/abstractlistmanager.h"
#include "app/filepickerobject.h"
#include "app/listmanagerinterface.h"
#include "media/fileitem.h"
#include "media/fileitemlist.h"
#include "media/sortedfileitemlist.h"

/// The model of the program's own file browser (FilePickerPage), which answers one
/// FilePickerObject: lists the folder `path` (folders and, unless the picker asks for a folder,
/// files; never hidden entries or "."), shows it sorted and filtered as `fileList`, offers
/// search and sort in its top menu, Cancel (and Ok for a multiple pick) in its bottom menu, and
/// Delete, Rename and Export in the pop-up of an entry. It shows nothing itself: every dialog
/// goes out as a request signal of the manager base.
///
/// Lifecycle: the page creates one per pick and sets appManager (which registers the manager
/// there), pickerObject (which builds the menus for its selection mode), then path and
/// windowId; every new path lists that folder. A pick ends by asking the page to close
/// (requestCurrentSubViewClose with windowId) and then answering the picker with
/// pickingFinished. Without a picker the manager lists files as for a single pick, and an
/// ending only asks to close. The manager owns its lists and the request objects it makes;
/// it never owns the picker. GUI thread only; every file operation is synchronous.
class FileManager : public AbstractListManager, public ListManagerInterface<FileItem>
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(FilePickerObject *pickerObject READ pickerObject WRITE set_pickerObject NOTIFY pickerObjectChanged)
    Q_PROPERTY(SortedFileItemList *fileList READ fileList NOTIFY fileListChanged)
    Q_PROPERTY(QString path READ path WRITE set_path NOTIFY pathChanged)
    Q_PROPERTY(QString parentPath READ parentPath NOTIFY parentPathChanged)

public:
    explicit FileManager(QObject *parent = nullptr);
    ~FileManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    FilePickerObject *pickerObject() const { return m_pickerObject; }
    SortedFileItemList *fileList() const { return m_fileList; }
    QString path() const { return m_path; }
    QString parentPath() const { return m_parentPath; }
    /// The listing in folder order, the source of fileList.
    FileItemList *fileItemList() const { return m_fileItemList; }

    /// The folder the way up from folder leads to, with "/" separators: the path cut before its
    /// last "/", "/" for a folder directly below the root and the root itself for "/". A drive
    /// ("C:", "C:/") stays at the drive, and a folder directly below one leads to it.
    static QString parentDirectoryOf(const QString &folder);

    /// Fills popupMenuEntries for one entry: Delete, Rename and Export. The entries keep the
    /// entry's path and shown name, never the entry itself, which the next listing deletes.
    Q_INVOKABLE void createPopupMenuForListEntry(FileItem *fileItem) override;

    /// "12.34MB" below 1024 megabytes, otherwise "1.50GB".
    Q_INVOKABLE QString getFileSizeAsString(qlonglong size) const;

    /// Ends the pick with this one path.
    Q_INVOKABLE void singlePickingFinished(const QString &filename);

    /// The path as the file system of this platform writes it; here unchanged.
    Q_INVOKABLE QString getAppSystemDependentPath(const QString &path) const;

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_appManager(AbstractManager *appManager);
    bool set_pickerObject(FilePickerObject *pickerObject);
    bool update_fileList(SortedFileItemList *fileList);
    bool set_path(const QString &path);
    bool update_parentPath(const QString &parentPath);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void pickerObjectChanged(FilePickerObject *pickerObject);
    void fileListChanged(SortedFileItemList *fileList);
    void pathChanged(QString path);
    void parentPathChanged(QString parentPath);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    /// Lists `path` again: new items in one insertion, the old ones released.
    void reloadFiles();

private:
    FilePickerObject::FileSelectionMode selectionMode() const;
    void finishPicking(const QStringList &result);
    void finishMultiplePicking();
    void askToDelete(const QString &filename, const QString &shownName);
    void askToRename(const QString &filename, const QString &shownName);
    void exportFile(const QString &filename);

    QPointer<AbstractManager> m_appManager;
    QPointer<FilePickerObject> m_pickerObject;
    FileItemList *m_fileItemList;
    SortedFileItemList *m_fileList;
    QString m_path;
    QString m_parentPath;
};
