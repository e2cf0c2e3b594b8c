#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "app/filepickerextension.h"

/// The request object of a file picker: what to pick (one or several files, a file name to
/// save, a folder), where to start and which name filters to offer. A requester makes one
/// with create(), sets `fileType` (and `persistentFile` or `suggestedFilename` where needed),
/// connects pickingFinished and emits requestFilePicker; the desktop service or the in-app
/// file browser answers with pickingFinished, empty when the user cancelled.
///
/// Lifecycle: the object has no parent. The first pickingFinished silences it and schedules
/// its deletion, once; a requester that also calls deleteLater() does no harm. Always
/// created with new. GUI thread only.
class FilePickerObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FilePickerObject::FileSelectionMode selectionMode READ selectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString startPath READ startPath NOTIFY startPathChanged)
    Q_PROPERTY(QString suggestedFilename READ suggestedFilename NOTIFY suggestedFilenameChanged)
    Q_PROPERTY(QList<FilePickerExtension> extensions READ extensions NOTIFY extensionsChanged)
    Q_PROPERTY(bool persistentFile READ persistentFile NOTIFY persistentFileChanged)
    Q_PROPERTY(FilePickerObject::FileType fileType READ fileType NOTIFY fileTypeChanged)
    Q_PROPERTY(bool skipSelectionDialog READ skipSelectionDialog NOTIFY skipSelectionDialogChanged)
    Q_PROPERTY(QSet<QString> nonPersistentExtensions READ nonPersistentExtensions NOTIFY nonPersistentExtensionsChanged)

public:
    enum FileSelectionMode : int {
        FSM_Single = 0,
        FSM_Multi = 1,
        FSM_Save = 2,
        FSM_Dir = 3
    };
    Q_ENUM(FileSelectionMode)

    enum FileType : int {
        FT_Generic = 0,
        FT_Image = 1,
        FT_Track = 2,
        FT_Map = 3,
        FT_MapStyle = 4,
        FT_CapturePhoto = 5,
        FT_Audio = 6
    };
    Q_ENUM(FileType)

    explicit FilePickerObject(QObject *parent = nullptr);
    ~FilePickerObject() override;

    FileSelectionMode selectionMode() const { return m_selectionMode; }
    QString title() const { return m_title; }
    QString startPath() const { return m_startPath; }
    QString suggestedFilename() const { return m_suggestedFilename; }
    QList<FilePickerExtension> extensions() const { return m_extensions; }
    bool persistentFile() const { return m_persistentFile; }
    FileType fileType() const { return m_fileType; }
    bool skipSelectionDialog() const { return m_skipSelectionDialog; }
    QSet<QString> nonPersistentExtensions() const { return m_nonPersistentExtensions; }

    /// A new picker without parent, with title, start path, extensions and selection mode
    /// set (in this order) through the update_ slots.
    static FilePickerObject *create(const QString &title, const QString &startPath,
                                    const QList<FilePickerExtension> &extensions, FileSelectionMode selectionMode);

    /// The filter string of a desktop file dialog: "label (patterns)" per extension entry,
    /// joined by ";;"; empty without entries.
    static QString toNameFilters(const FilePickerObject *picker);

    /// Every pattern from its first "." on (".gpx"), or after it with withoutDot ("gpx");
    /// a pattern without "." as it is. In order, duplicates kept.
    static QStringList getSuffixes(const QList<FilePickerExtension> &extensions, bool withoutDot);

    /// The file kinds. With withAllFiles, "All files" (*.*) leads the list. Labels are the
    /// Translator's texts at the time of the call.
    static QList<FilePickerExtension> getMapExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getPoiExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getImageExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getTrackExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getZipExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getElevationExtensions(bool withAllFiles);
    static QList<FilePickerExtension> getAudioExtensions(bool withAllFiles);
    /// Maps (led by "All files" when asked), then images, POIs, tracks, zips, elevation
    /// data and audio.
    static QList<FilePickerExtension> getAllExtensions(bool withAllFiles);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_selectionMode(FilePickerObject::FileSelectionMode selectionMode);
    bool update_title(const QString &title);
    bool update_startPath(const QString &startPath);
    bool update_suggestedFilename(const QString &suggestedFilename);
    bool update_extensions(const QList<FilePickerExtension> &extensions);
    bool update_persistentFile(bool persistentFile);
    bool update_fileType(FilePickerObject::FileType fileType);
    bool update_skipSelectionDialog(bool skipSelectionDialog);
    bool update_nonPersistentExtensions(const QSet<QString> &nonPersistentExtensions);

signals:
    void selectionModeChanged(FilePickerObject::FileSelectionMode selectionMode);
    void titleChanged(QString title);
    void startPathChanged(QString startPath);
    void suggestedFilenameChanged(QString suggestedFilename);
    void extensionsChanged(QList<FilePickerExtension> extensions);
    void persistentFileChanged(bool persistentFile);
    void fileTypeChanged(FilePickerObject::FileType fileType);
    void skipSelectionDialogChanged(bool skipSelectionDialog);
    void nonPersistentExtensionsChanged(QSet<QString> nonPersistentExtensions);
    /// The answer: the picked paths, empty when the user cancelled.
    void pickingFinished(QStringList result = QStringList());

private:
    void endAfterAnswer();

    FileSelectionMode m_selectionMode = FSM_Single;
    QString m_title;
    QString m_startPath;
    QString m_suggestedFilename;
    QList<FilePickerExtension> m_extensions;
    bool m_persistentFile = false;
    FileType m_fileType = FT_Generic;
    bool m_skipSelectionDialog = false;
    QSet<QString> m_nonPersistentExtensions;
    bool m_answered = false;
};
