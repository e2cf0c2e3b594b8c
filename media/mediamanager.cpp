#include "media/mediamanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "genericonlinemap/utils.h"
#include "media/audiorecorderobject.h"
#include "media/medialogging.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

MediaManager::MediaManager(QObject *parent)
    : AbstractListManager(parent)
    , m_mediaFiles(new SortedMediaEntryList(this))
{
    connect(this, &MediaManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (appManager)
            appManager->registerManager(this);
    });
    connect(this, &MediaManager::mediaFilesSourceChanged, this,
            [this](MediaEntryList *source) { m_mediaFiles->setSourceModel(source); });
    updateMenus();
}

MediaManager::~MediaManager() = default;

void MediaManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    // The dialog always has its Close entry, although QML sets the window id only later;
    // the entry closes the window id of the moment it is triggered.
    const int windowId = this->windowId();
    const QSignalBlocker blocker(this);
    set_windowId(1);
    addCloseMenuEntry();
    set_windowId(windowId);

    if (m_globalSettings && m_globalSettings->supportsPhotoCamera())
        topMenus()->createItem(translator->strCapturePhoto(), symbols->fa_camera(), true, MenuInfoItem::MT_Icon);
    MenuInfoItem *addImage =
        topMenus()->createItem(translator->strAddImage(), symbols->fa_photo(), true, MenuInfoItem::MT_Icon);
    connect(addImage, &MenuInfoItem::triggered, this, &MediaManager::requestAddImages);
    MenuInfoItem *recordAudio =
        topMenus()->createItem(translator->strRecordAudio(), symbols->fa_microphone(), true, MenuInfoItem::MT_Icon);
    connect(recordAudio, &MenuInfoItem::triggered, this, &MediaManager::requestAudioRecording);
}

void MediaManager::createPopupMenuForListEntry(MediaEntry *mediaFile)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    if (!mediaFile)
        return;
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<MediaEntry> target(mediaFile);
    const QString file = mediaFile->file();

    if (mediaFile->mediaType() == MediaEntry::MT_Audio) {
        MenuInfoItem *play =
            entries->createItem(translator->strPlay(), symbols->fa_play(), true, MenuInfoItem::MT_Icon);
        connect(play, &MenuInfoItem::triggered, this, [this, file]() { emit showAudioPlayer(file); });
    } else {
        MenuInfoItem *view =
            entries->createItem(translator->strView(), symbols->fa_photo(), true, MenuInfoItem::MT_Icon);
        connect(view, &MenuInfoItem::triggered, this, [this, file]() { emit showPhotoViewer(file); });
    }
    if (mediaFile->mediaType() == m_selectableMediaType) {
        if (file != m_selectedMediaFile) {
            MenuInfoItem *select =
                entries->createItem(translator->strSelect(), symbols->fa_check(), true, MenuInfoItem::MT_Icon);
            connect(select, &MenuInfoItem::triggered, this, [this, file]() { emit mediaMarkedAsSelected(file); });
        } else {
            MenuInfoItem *deselect =
                entries->createItem(translator->strDeselect(), symbols->fa_square_o(), true, MenuInfoItem::MT_Icon);
            connect(deselect, &MenuInfoItem::triggered, this, [this]() { emit mediaMarkedAsSelected(QString()); });
        }
    }
    if (mediaFile->isDeleteable()) {
        MenuInfoItem *remove =
            entries->createItem(translator->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
        connect(remove, &MenuInfoItem::triggered, this, [this, target]() {
            if (target)
                askToDelete(target);
        });
    }
}

void MediaManager::askToDelete(MediaEntry *mediaFile)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteMediaFile(), this);
    const QPointer<MediaEntry> target(mediaFile);
    connect(question, &QuestionObject::finished, this, [this, target, question](QuestionObject::Result result) {
        if (result == QuestionObject::R_Ok && target)
            deleteMedia(target);
        question->deleteLater();
    });
    emit showQuestionDialog(question);
}

void MediaManager::deleteMedia(MediaEntry *mediaFile)
{
    const QString file = mediaFile->file();
    Translator *translator = Translator::instance();
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        // Only what lies in the data folder is ours to remove; a photo the user added from
        // elsewhere stays where it is.
        if (!m_globalSettings || !m_globalSettings->isInDataRoot(file, false)) {
            qCInfo(lcMedia) << "Media file outside the data folder kept:" << file;
            emit showToast(translator->strMediaFileKeptOutsideDataFolder().arg(QDir::toNativeSeparators(file)), false);
        } else if (!QFile::remove(file)) {
            qCWarning(lcMedia) << "Error while deleting media file" << file;
            emit showToast(translator->strErrorDeletingFile().arg(QDir::toNativeSeparators(file)), false);
        }
    }
    if (m_autoModifySourceList && m_mediaFilesSource && m_mediaFilesSource->contains(mediaFile))
        m_mediaFilesSource->remove(mediaFile);
    emit mediaDeleted(file);
}

void MediaManager::requestAddImages()
{
    const QString startPath = m_globalSettings ? m_globalSettings->lastMediaImportPath() : QString();
    FilePickerObject *picker =
        FilePickerObject::create(Translator::instance()->strAddImage(), startPath,
                                 FilePickerObject::getImageExtensions(true), FilePickerObject::FSM_Multi);
    picker->update_fileType(FilePickerObject::FT_Image);
    connect(picker, &FilePickerObject::pickingFinished, this, &MediaManager::importImages);
    emit requestFilePicker(picker);
}

void MediaManager::importImages(const QStringList &files)
{
    if (files.isEmpty() || !m_globalSettings)
        return;
    m_globalSettings->update_lastMediaImportPath(QFileInfo(files.first()).absolutePath());
    const QString folder = m_globalSettings->mediaPath();
    QDir().mkpath(folder);
    QStringList failed;
    for (const QString &source : files) {
        const QFileInfo info(source);
        const QString target = getUniqueFileName(folder, info.completeBaseName(), info.suffix());
        if (!info.isFile() || !copyFile(source, target)) {
            qCWarning(lcMedia) << "Error while copying image" << source << "to" << target;
            failed.append(QDir::toNativeSeparators(source));
            continue;
        }
        addImportedMedia(target, MediaEntry::MT_Image);
    }
    if (!failed.isEmpty()) {
        Translator *translator = Translator::instance();
        emit showMessageDialog(translator->strError(),
                               translator->strErrorCopyingFile().arg(failed.join(QStringLiteral(", "))));
    }
}

void MediaManager::requestAudioRecording()
{
    auto *request = new AudioRecorderObject(this);
    connect(request, &AudioRecorderObject::finished, this, [this, request](const QString &file) {
        if (!file.isEmpty() && QFileInfo(file).isFile())
            addImportedMedia(file, MediaEntry::MT_Audio);
        request->disconnect(this);
        request->deleteLater();
    });
    emit showAudioRecorder(request);
}

void MediaManager::addImportedMedia(const QString &file, MediaEntry::MediaType mediaType)
{
    if (m_autoModifySourceList && m_mediaFilesSource)
        m_mediaFilesSource->append(new MediaEntry(mediaType, file, true));
    emit mediaImported(file, mediaType);
}

bool MediaManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool MediaManager::update_mediaFiles(SortedMediaEntryList *mediaFiles)
{
    if (m_mediaFiles == mediaFiles)
        return false;
    m_mediaFiles = mediaFiles;
    emit mediaFilesChanged(m_mediaFiles);
    return true;
}

bool MediaManager::set_mediaFilesSource(MediaEntryList *mediaFilesSource)
{
    if (m_mediaFilesSource == mediaFilesSource)
        return false;
    m_mediaFilesSource = mediaFilesSource;
    emit mediaFilesSourceChanged(mediaFilesSource);
    return true;
}

bool MediaManager::set_autoModifySourceList(bool autoModifySourceList)
{
    if (m_autoModifySourceList == autoModifySourceList)
        return false;
    m_autoModifySourceList = autoModifySourceList;
    emit autoModifySourceListChanged(m_autoModifySourceList);
    return true;
}

bool MediaManager::set_selectableMediaType(MediaEntry::MediaType selectableMediaType)
{
    if (m_selectableMediaType == selectableMediaType)
        return false;
    m_selectableMediaType = selectableMediaType;
    emit selectableMediaTypeChanged(m_selectableMediaType);
    return true;
}

bool MediaManager::set_selectedMediaFile(const QString &selectedMediaFile)
{
    if (m_selectedMediaFile == selectedMediaFile)
        return false;
    m_selectedMediaFile = selectedMediaFile;
    emit selectedMediaFileChanged(m_selectedMediaFile);
    return true;
}

#include "moc_mediamanager.cpp"
