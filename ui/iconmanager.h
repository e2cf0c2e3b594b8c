#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"
#include "ui/iconlibrary.h"

class ProgressObject;
template<typename T>
class QFutureWatcher;

/// The manager behind the icon picker page: the icon library (552 built-in icons and the
/// user's icons) as a sorted list, the import of image files into the icon folder and the
/// deletion of user icons. The page creates one, sets appManager to the application manager
/// (which registers the manager there, so its dialog requests reach QML) and takes the chosen
/// icon from selectIcon(). Any manager serves as appManager: only its registerManager is used.
///
/// Results the user sees: an import adds every icon it could write and names, in one message,
/// the files it could not; a deletion whose file stays keeps its entry and says so.
///
/// Lifecycle: the library is loaded once at construction and changes only by imports and
/// deletions. Imports run on the global thread pool; the destructor waits for running imports
/// and drops the icons they made (their files stay and appear at the next load).
/// GUI thread only, except the import worker, which reads only the values it is given.
class IconManager : public AbstractListManager, public ListManagerInterface<MediaEntry>
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(SortedMediaEntryList *icons READ icons NOTIFY iconsChanged)

public:
    explicit IconManager(QObject *parent = nullptr);
    ~IconManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    SortedMediaEntryList *icons() const { return m_icons; }
    /// The library in load order; the source of icons.
    MediaEntryList *library() const { return m_library; }

    /// Fills popupMenuEntries for one icon: Select, and Delete for a user icon.
    Q_INVOKABLE void createPopupMenuForListEntry(MediaEntry *icon) override;

    /// Imports the image files on a worker thread, showing a progress dialog meanwhile.
    /// Nothing happens for an empty list.
    void importIconsAsync(const QStringList &files);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_appManager(AbstractManager *appManager);
    bool update_icons(SortedMediaEntryList *icons);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void iconsChanged(SortedMediaEntryList *icons);
    /// The icon the user chose: an absolute file path or a "qrc:/" URL.
    void selectIcon(QString icon);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    using ImportWatcher = QFutureWatcher<IconLibrary::ImportResult>;

    void loadLibrary();
    void requestImportFiles();
    void onImportFinished(ImportWatcher *watcher);
    void askToDeleteIcon(MediaEntry *icon);
    void deleteIcon(MediaEntry *icon);

    QPointer<AbstractManager> m_appManager;
    QPointer<MediaEntryList> m_library;
    SortedMediaEntryList *m_icons;
    /// Running imports and their progress requests.
    QHash<ImportWatcher *, QPointer<ProgressObject>> m_imports;
};
