#include "app/filepickerobject.h"

#include "ui/translator.h"

namespace {

void registerExtensionTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<FilePickerExtension>("FilePickerExtension");
        qRegisterMetaType<QList<FilePickerExtension>>("QList<FilePickerExtension>");
        return true;
    }();
    Q_UNUSED(registered)
}

QList<FilePickerExtension> kindList(bool withAllFiles, const QList<FilePickerExtension> &entries)
{
    QList<FilePickerExtension> result;
    if (withAllFiles)
        result.append(FilePickerExtension(Translator::instance()->strAllFiles(), {QStringLiteral("*.*")}));
    result.append(entries);
    return result;
}

} // namespace

FilePickerObject::FilePickerObject(QObject *parent)
    : QObject(parent)
    , m_nonPersistentExtensions({QStringLiteral("zip")})
{
    registerExtensionTypes();
    // Connected first, so the object is silenced only after the answer reached every receiver.
    connect(this, &FilePickerObject::pickingFinished, this, &FilePickerObject::endAfterAnswer);
}

FilePickerObject::~FilePickerObject() = default;

FilePickerObject *FilePickerObject::create(const QString &title, const QString &startPath,
                                           const QList<FilePickerExtension> &extensions,
                                           FileSelectionMode selectionMode)
{
    auto *picker = new FilePickerObject(nullptr);
    picker->update_title(title);
    picker->update_startPath(startPath);
    picker->update_extensions(extensions);
    picker->update_selectionMode(selectionMode);
    return picker;
}

QString FilePickerObject::toNameFilters(const FilePickerObject *picker)
{
    if (!picker)
        return QString();
    QStringList filters;
    for (const FilePickerExtension &extension : picker->m_extensions)
        filters.append(QStringLiteral("%1 (%2)").arg(extension.label, extension.patterns.join(QLatin1Char(' '))));
    return filters.join(QStringLiteral(";;"));
}

QStringList FilePickerObject::getSuffixes(const QList<FilePickerExtension> &extensions, bool withoutDot)
{
    QStringList suffixes;
    for (const FilePickerExtension &extension : extensions) {
        for (const QString &pattern : extension.patterns) {
            const int dot = pattern.indexOf(QLatin1Char('.'));
            if (dot < 0)
                suffixes.append(pattern);
            else
                suffixes.append(pattern.mid(withoutDot ? dot + 1 : dot));
        }
    }
    return suffixes;
}

QList<FilePickerExtension> FilePickerObject::getMapExtensions(bool withAllFiles)
{
    const Translator *tr = Translator::instance();
    return kindList(withAllFiles, {
                                      FilePickerExtension(tr->strMapsforgeMaps(), {QStringLiteral("*.map")}),
                                      FilePickerExtension(tr->strSQLiteMaps(),
                                                          {QStringLiteral("*.sqlitedb"), QStringLiteral("*.mbtiles")}),
                                      FilePickerExtension(tr->strOnlineMap(), {QStringLiteral("*.onlinemap")}),
                                      FilePickerExtension(tr->strOfflineTwoWayRMap(), {QStringLiteral("*.rmap")}),
                                      FilePickerExtension(tr->strSQLiteOruxmaps(), {QStringLiteral("*.xml")}),
                                      FilePickerExtension(tr->strVordanthisMapPackage(), {QStringLiteral("*.vpkg")}),
                                  });
}

QList<FilePickerExtension> FilePickerObject::getPoiExtensions(bool withAllFiles)
{
    return kindList(withAllFiles,
                    {FilePickerExtension(Translator::instance()->strOverlays(), {QStringLiteral("*.poi")})});
}

QList<FilePickerExtension> FilePickerObject::getImageExtensions(bool withAllFiles)
{
    return kindList(withAllFiles, {FilePickerExtension(Translator::instance()->strImages(),
                                                       {QStringLiteral("*.png"), QStringLiteral("*.jpg")})});
}

QList<FilePickerExtension> FilePickerObject::getTrackExtensions(bool withAllFiles)
{
    return kindList(withAllFiles, {FilePickerExtension(Translator::instance()->strTracks(),
                                                       {QStringLiteral("*.gpx"), QStringLiteral("*.kml")})});
}

QList<FilePickerExtension> FilePickerObject::getZipExtensions(bool withAllFiles)
{
    return kindList(withAllFiles,
                    {FilePickerExtension(Translator::instance()->strStyles(), {QStringLiteral("*.zip")})});
}

QList<FilePickerExtension> FilePickerObject::getElevationExtensions(bool withAllFiles)
{
    return kindList(withAllFiles,
                    {FilePickerExtension(Translator::instance()->strElevationData(), {QStringLiteral("*.hgt")})});
}

QList<FilePickerExtension> FilePickerObject::getAudioExtensions(bool withAllFiles)
{
    return kindList(withAllFiles,
                    {FilePickerExtension(Translator::instance()->strAudio(),
                                         {QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.m4a")})});
}

QList<FilePickerExtension> FilePickerObject::getAllExtensions(bool withAllFiles)
{
    QList<FilePickerExtension> all = getMapExtensions(withAllFiles);
    all.append(getImageExtensions(false));
    all.append(getPoiExtensions(false));
    all.append(getTrackExtensions(false));
    all.append(getZipExtensions(false));
    all.append(getElevationExtensions(false));
    all.append(getAudioExtensions(false));
    return all;
}

bool FilePickerObject::update_selectionMode(FilePickerObject::FileSelectionMode selectionMode)
{
    if (m_selectionMode == selectionMode)
        return false;
    m_selectionMode = selectionMode;
    emit selectionModeChanged(m_selectionMode);
    return true;
}

bool FilePickerObject::update_title(const QString &title)
{
    if (m_title == title)
        return false;
    m_title = title;
    emit titleChanged(m_title);
    return true;
}

bool FilePickerObject::update_startPath(const QString &startPath)
{
    if (m_startPath == startPath)
        return false;
    m_startPath = startPath;
    emit startPathChanged(m_startPath);
    return true;
}

bool FilePickerObject::update_suggestedFilename(const QString &suggestedFilename)
{
    if (m_suggestedFilename == suggestedFilename)
        return false;
    m_suggestedFilename = suggestedFilename;
    emit suggestedFilenameChanged(m_suggestedFilename);
    return true;
}

bool FilePickerObject::update_extensions(const QList<FilePickerExtension> &extensions)
{
    if (m_extensions == extensions)
        return false;
    m_extensions = extensions;
    emit extensionsChanged(m_extensions);
    return true;
}

bool FilePickerObject::update_persistentFile(bool persistentFile)
{
    if (m_persistentFile == persistentFile)
        return false;
    m_persistentFile = persistentFile;
    emit persistentFileChanged(m_persistentFile);
    return true;
}

bool FilePickerObject::update_fileType(FilePickerObject::FileType fileType)
{
    if (m_fileType == fileType)
        return false;
    m_fileType = fileType;
    emit fileTypeChanged(m_fileType);
    return true;
}

bool FilePickerObject::update_skipSelectionDialog(bool skipSelectionDialog)
{
    if (m_skipSelectionDialog == skipSelectionDialog)
        return false;
    m_skipSelectionDialog = skipSelectionDialog;
    emit skipSelectionDialogChanged(m_skipSelectionDialog);
    return true;
}

bool FilePickerObject::update_nonPersistentExtensions(const QSet<QString> &nonPersistentExtensions)
{
    if (m_nonPersistentExtensions == nonPersistentExtensions)
        return false;
    m_nonPersistentExtensions = nonPersistentExtensions;
    emit nonPersistentExtensionsChanged(m_nonPersistentExtensions);
    return true;
}

void FilePickerObject::endAfterAnswer()
{
    if (m_answered)
        return;
    m_answered = true;
    blockSignals(true);
    deleteLater();
}

#include "moc_filepickerobject.cpp"
