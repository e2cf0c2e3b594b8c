#include "media/filemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/applicationevents.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "genericonlinemap/utils.h"
#include "media/medialogging.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

// The code of a NewFileEvent for a file the user exported from the browser.
constexpr int EXPORTED_FILE_EVENT_CODE = 2;

// What a listing shows of one entry: its size, whether it is a folder, and its creation time
// where the file system keeps one, otherwise the time of the last change of its metadata.
struct EntryFacts {
    qint64 size;
    QDateTime created;
    bool isDirectory;
};

// One call to the file system per entry. QFileInfo hands its times out as local times, and each
// conversion has the C library look at the time zone file again; a folder of thousands of files
// then waits on those. Read here, the times stay in UTC, which orders alike and which QML shows
// in local time.
EntryFacts readEntry(const QFileInfo &entry, const QString &absolutePath)
{
#if defined(Q_OS_LINUX)
    struct statx facts;
    const QByteArray path = QFile::encodeName(absolutePath);
    if (::statx(AT_FDCWD, path.constData(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_CTIME,
                &facts)
        == 0) {
        const struct statx_timestamp &stamp = (facts.stx_mask & STATX_BTIME) ? facts.stx_btime : facts.stx_ctime;
        const qint64 msecs = qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000;
        return {qint64(facts.stx_size), QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC), S_ISDIR(facts.stx_mode)};
    }
#else
    Q_UNUSED(absolutePath)
#endif
    const QDateTime birth = entry.birthTime();
    return {entry.size(), birth.isValid() ? birth : entry.metadataChangeTime(), entry.isDir()};
}

} // namespace

FileManager::FileManager(QObject *parent)
    : AbstractListManager(parent)
    , m_fileItemList(new FileItemList(this))
    , m_fileList(new SortedFileItemList(this))
{
    m_fileList->setSourceModel(m_fileItemList);
    connect(this, &FileManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    connect(this, &FileManager::pickerObjectChanged, this, [this](FilePickerObject *pickerObject) {
        if (pickerObject)
            updateMenus();
    });
    connect(this, &FileManager::pathChanged, this, &FileManager::reloadFiles);
}

FileManager::~FileManager() = default;

QString FileManager::parentDirectoryOf(const QString &folder)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A trailing "/" names the same folder; the root and a drive's root keep theirs.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1String(":/")))
        path.chop(1);
    if (path.endsWith(QLatin1Char(':')))
        return path;
    if (path.endsWith(QLatin1String(":/")))
        return path.left(path.size() - 1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return path;
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

FilePickerObject::FileSelectionMode FileManager::selectionMode() const
{
    return m_pickerObject ? m_pickerObject->selectionMode() : FilePickerObject::FSM_Single;
}

void FileManager::reloadFiles()
{
    m_fileItemList->clear();
    if (m_path.isEmpty())
        return;
    update_parentPath(parentDirectoryOf(m_path));

    // A drive ("C:") is listed from its root.
    const QString folder = m_path.endsWith(QLatin1Char(':')) ? m_path + QLatin1Char('/') : m_path;
    QDir::Filters filters = QDir::AllDirs | QDir::Drives | QDir::Dirs;
    if (selectionMode() != FilePickerObject::FSM_Dir)
        filters |= QDir::Files;
    const QDir dir(folder);
    if (!dir.isReadable())
        qCDebug(lcMedia) << "File browser: folder not readable:" << folder;
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::NoSort);

    QList<FileItem *> items;
    items.reserve(entries.size());
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String("."))
            continue;
        const QString path = entry.absoluteFilePath();
        const EntryFacts facts = readEntry(entry, path);
        auto *item = new FileItem();
        item->update_fileSize(facts.size);
        item->update_fileDate(facts.created);
        item->update_filename(path);
        item->update_isDirectory(facts.isDirectory);
        if (name == QLatin1String(".."))
            item->update_readableFilename(name);
        items.append(item);
    }
    // One insertion for the whole listing, so the view sorts and filters once.
    if (!items.isEmpty())
        m_fileItemList->append(items);
}

void FileManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    bottomMenus()->clear();
    topMenus()->clear();

    MenuInfoItem *cancel = bottomMenus()->createItem(translator->strCancel(), QString(), true, MenuInfoItem::MT_Button);
    connect(cancel, &MenuInfoItem::triggered, this, [this]() { finishPicking(QStringList()); });
    if (selectionMode() == FilePickerObject::FSM_Multi) {
        MenuInfoItem *ok = bottomMenus()->createItem(translator->strOk(), QString(), true, MenuInfoItem::MT_Button);
        connect(ok, &MenuInfoItem::triggered, this, &FileManager::finishMultiplePicking);
    }

    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);
    MenuInfoItem *sort = topMenus()->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon);

    struct SortEntry {
        QString title;
        QString icon;
        SortedFileItemList::SortType sortType;
        bool ascending;
    };
    const QString entryTitle = QStringLiteral("%1 %2");
    const SortEntry sortEntries[] = {
        {translator->strSortByName(), symbols->fa_sort_alpha_asc(), SortedFileItemList::ST_Name, true},
        {translator->strSortByName(), symbols->fa_sort_alpha_desc(), SortedFileItemList::ST_Name, false},
        {translator->strSortByDate(), symbols->fa_sort_numeric_asc(), SortedFileItemList::ST_Date, true},
        {translator->strSortByDate(), symbols->fa_sort_numeric_desc(), SortedFileItemList::ST_Date, false},
        {translator->strSortByType(), symbols->fa_sort_numeric_asc(), SortedFileItemList::ST_Type, true},
        {translator->strSortByType(), symbols->fa_sort_numeric_desc(), SortedFileItemList::ST_Type, false},
        {translator->strSortBySize(), symbols->fa_sort_numeric_asc(), SortedFileItemList::ST_Size, true},
        {translator->strSortBySize(), symbols->fa_sort_numeric_desc(), SortedFileItemList::ST_Size, false},
    };
    for (const SortEntry &entry : sortEntries) {
        const QString direction = entry.ascending ? translator->strAscending() : translator->strDescending();
        MenuInfoItem *item = sort->subMenus()->createItem(entryTitle.arg(entry.title, direction), entry.icon, true,
                                                          MenuInfoItem::MT_Icon);
        const SortedFileItemList::SortType sortType = entry.sortType;
        const bool ascending = entry.ascending;
        connect(item, &MenuInfoItem::triggered, this,
                [this, sortType, ascending]() { m_fileList->setSorting(sortType, ascending); });
    }
}

void FileManager::createPopupMenuForListEntry(FileItem *fileItem)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    if (!fileItem)
        return;
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QString filename = fileItem->filename();
    const QString shownName = fileItem->readableFilename();

    MenuInfoItem *remove =
        entries->createItem(translator->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
    connect(remove, &MenuInfoItem::triggered, this,
            [this, filename, shownName]() { askToDelete(filename, shownName); });
    MenuInfoItem *rename =
        entries->createItem(translator->strRename(), symbols->fa_edit(), true, MenuInfoItem::MT_Icon);
    connect(rename, &MenuInfoItem::triggered, this,
            [this, filename, shownName]() { askToRename(filename, shownName); });
    MenuInfoItem *exportEntry =
        entries->createItem(translator->strExport(), symbols->fa_save(), true, MenuInfoItem::MT_Icon);
    connect(exportEntry, &MenuInfoItem::triggered, this, [this, filename]() { exportFile(filename); });
}

void FileManager::askToDelete(const QString &filename, const QString &shownName)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteFile(), this);
    connect(question, &QuestionObject::finished, this,
            [this, question, filename, shownName](QuestionObject::Result result) {
                question->deleteLater();
                if (result != QuestionObject::R_Ok)
                    return;
                if (QFile::remove(filename)) {
                    reloadFiles();
                    return;
                }
                qCWarning(lcMedia) << "File browser: cannot delete" << filename;
                Translator *tr = Translator::instance();
                emit showMessageDialog(tr->strError(), tr->strErrorDeletingFile().arg(shownName));
            });
    emit showQuestionDialog(question);
}

void FileManager::askToRename(const QString &filename, const QString &shownName)
{
    Translator *translator = Translator::instance();
    auto *input = new TextInputObject(translator->strRename(), translator->strFilename() + QLatin1Char(':'), this);
    input->update_inputText(shownName);
    connect(input, &TextInputObject::finished, this,
            [this, input, filename](QuestionObject::Result result, const QString &text) {
                input->deleteLater();
                if (result != QuestionObject::R_Ok)
                    return;
                const QString target = QFileInfo(filename).path() + QDir::separator() + text;
                // The name as it was: nothing to rename, and nothing failed.
                if (target == filename)
                    return;
                // A new name is a name in the same folder, never a path that leads elsewhere.
                const bool plainName = !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..")
                                       && !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'))
                                       && !text.contains(QChar(0));
                if (plainName && QFile::rename(filename, target)) {
                    reloadFiles();
                    return;
                }
                qCWarning(lcMedia) << "File browser: cannot rename" << filename << "to" << target;
                Translator *tr = Translator::instance();
                emit showMessageDialog(tr->strError(), tr->strErrorRenamingFile());
            });
    emit showTextInputDialog(input);
}

void FileManager::exportFile(const QString &filename)
{
    QCoreApplication::postEvent(QCoreApplication::instance(),
                                new NewFileEvent(EXPORTED_FILE_EVENT_CODE, filename, true));
}

QString FileManager::getFileSizeAsString(qlonglong size) const
{
    return getFileSizeString(size);
}

QString FileManager::getAppSystemDependentPath(const QString &path) const
{
    return path;
}

void FileManager::singlePickingFinished(const QString &filename)
{
    finishPicking(QStringList(filename));
}

void FileManager::finishMultiplePicking()
{
    // In listing order, hidden rows included: what the user checked counts, whatever the
    // search shows now.
    QStringList result;
    for (int row = 0; row < m_fileItemList->count(); ++row) {
        const FileItem *item = m_fileItemList->at(row);
        if (item && item->checked())
            result.append(item->filename());
    }
    finishPicking(result);
}

// The page closes on the first signal; the picker may be gone by the second, and the answer
// then reaches no one.
void FileManager::finishPicking(const QStringList &result)
{
    const QPointer<FilePickerObject> picker = m_pickerObject;
    emit requestCurrentSubViewClose(windowId());
    if (picker)
        emit picker->pickingFinished(result);
}

bool FileManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool FileManager::set_pickerObject(FilePickerObject *pickerObject)
{
    if (m_pickerObject == pickerObject)
        return false;
    m_pickerObject = pickerObject;
    emit pickerObjectChanged(pickerObject);
    return true;
}

bool FileManager::update_fileList(SortedFileItemList *fileList)
{
    if (m_fileList == fileList)
        return false;
    m_fileList = fileList;
    emit fileListChanged(m_fileList);
    return true;
}

bool FileManager::set_path(const QString &path)
{
    if (m_path == path)
        return false;
    m_path = path;
    emit pathChanged(m_path);
    return true;
}

bool FileManager::update_parentPath(const QString &parentPath)
{
    if (m_parentPath == parentPath)
        return false;
    m_parentPath = parentPath;
    emit parentPathChanged(m_parentPath);
    return true;
}

#include "moc_filemanager.cpp"
