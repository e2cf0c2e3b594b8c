#include "ui/iconmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "media/mediaentrylist.h"
#include "media/sortedmediaentrylist.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"
#include "ui/uilogging.h"

IconManager::IconManager(QObject *parent)
    : AbstractListManager(parent)
    , m_library(new MediaEntryList(this))
    , m_icons(new SortedMediaEntryList(this))
{
    m_icons->setSourceModel(m_library);
    loadLibrary();
    updateMenus();
    connect(this, &IconManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
}

IconManager::~IconManager()
{
    // The icons of an import nobody will see are dropped; their files stay in the folder.
    for (auto it = m_imports.cbegin(); it != m_imports.cend(); ++it) {
        ImportWatcher *watcher = it.key();
        watcher->disconnect(this);
        watcher->waitForFinished();
        qDeleteAll(watcher->result().entries);
        if (it.value())
            emit it.value()->finished();
        delete watcher;
    }
}

bool IconManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool IconManager::update_icons(SortedMediaEntryList *icons)
{
    if (m_icons == icons)
        return false;
    m_icons = icons;
    emit iconsChanged(m_icons);
    return true;
}

void IconManager::loadLibrary()
{
    m_library->clear();
    m_library->append(IconLibrary::builtInIcons());
    if (m_globalSettings)
        m_library->append(IconLibrary::userIcons(m_globalSettings->iconsPath()));
}

void IconManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItem *add = topMenus()->createItem(translator->strAdd(), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
    connect(add, &MenuInfoItem::triggered, this, &IconManager::requestImportFiles);
}

void IconManager::requestImportFiles()
{
    const QString startPath = m_globalSettings ? m_globalSettings->lastIconImportPath() : QString();
    FilePickerObject *picker =
        FilePickerObject::create(Translator::instance()->strImportImages(), startPath,
                                 FilePickerObject::getImageExtensions(true), FilePickerObject::FSM_Multi);
    picker->update_fileType(FilePickerObject::FT_Image);
    connect(picker, &FilePickerObject::pickingFinished, this, [this](const QStringList &files) {
        if (files.isEmpty())
            return;
        if (m_globalSettings)
            m_globalSettings->update_lastIconImportPath(QFileInfo(files.first()).absolutePath());
        importIconsAsync(files);
    });
    emit requestFilePicker(picker);
}

void IconManager::importIconsAsync(const QStringList &files)
{
    if (files.isEmpty())
        return;
    Translator *translator = Translator::instance();
    auto *progress = new ProgressObject(translator->strImporting(), translator->strIconImportProgress(), this);
    progress->update_cancelable(false);
    emit showProgressDialog(progress);

    const QString iconsPath = m_globalSettings ? m_globalSettings->iconsPath() : QString();
    if (!iconsPath.isEmpty())
        QDir().mkpath(iconsPath);
    auto *watcher = new ImportWatcher(this);
    m_imports.insert(watcher, progress);
    connect(watcher, &ImportWatcher::finished, this, [this, watcher]() { onImportFinished(watcher); });
    watcher->setFuture(QtConcurrent::run(&IconLibrary::importFiles, files, iconsPath, thread()));
}

void IconManager::onImportFinished(ImportWatcher *watcher)
{
    const IconLibrary::ImportResult result = watcher->result();
    Translator *translator = Translator::instance();
    if (!result.entries.isEmpty())
        m_library->append(result.entries);
    if (result.failedFiles.isEmpty()) {
        emit showToast(translator->strFinishedImporting(), true, 3000);
    } else {
        QStringList names;
        for (const QString &file : result.failedFiles)
            names.append(QFileInfo(file).fileName());
        emit showMessageDialog(translator->strError(), translator->strErrorLoadingIconFiles() + QLatin1Char('\n')
                                                           + names.join(QLatin1Char('\n')));
    }
    if (QPointer<ProgressObject> progress = m_imports.take(watcher))
        emit progress->finished();
    watcher->deleteLater();
}

void IconManager::createPopupMenuForListEntry(MediaEntry *icon)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    if (!icon)
        return;
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<MediaEntry> target(icon);

    MenuInfoItem *select =
        entries->createItem(translator->strSelect(), symbols->fa_check(), true, MenuInfoItem::MT_Icon);
    connect(select, &MenuInfoItem::triggered, this, [this, target]() {
        if (target)
            emit selectIcon(target->file());
    });
    if (icon->isDeleteable()) {
        MenuInfoItem *remove =
            entries->createItem(translator->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
        connect(remove, &MenuInfoItem::triggered, this, [this, target]() {
            if (target)
                askToDeleteIcon(target);
        });
    }
}

void IconManager::askToDeleteIcon(MediaEntry *icon)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteIconFile(), this);
    const QPointer<MediaEntry> target(icon);
    connect(question, &QuestionObject::finished, this, [this, target](QuestionObject::Result result) {
        if (result == QuestionObject::R_Ok && target)
            deleteIcon(target);
    });
    emit showQuestionDialog(question);
}

void IconManager::deleteIcon(MediaEntry *icon)
{
    if (!icon->isDeleteable() || !m_library->contains(icon))
        return;
    const QString file = icon->file();
    if (!IconLibrary::removeIconFile(file)) {
        emit showMessageDialog(Translator::instance()->strError(),
                               Translator::instance()->strErrorDeletingFile().arg(QDir::toNativeSeparators(file)));
        return;
    }
    m_library->remove(icon);
}

#include "moc_iconmanager.cpp"
