#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

/// One entry of a folder listing in the file browser: a file, a folder or the way up ("..").
/// Setting `filename` (the absolute path, with "/" separators) also sets `readableFilename`
/// to its last component; the browser overrides the shown name of the way up with "..".
/// `checked` marks the entry for a multiple pick and is written by QML. GUI thread only.
class FileItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged)
    Q_PROPERTY(QString readableFilename READ readableFilename NOTIFY readableFilenameChanged)
    Q_PROPERTY(qlonglong fileSize READ fileSize NOTIFY fileSizeChanged)
    Q_PROPERTY(QDateTime fileDate READ fileDate NOTIFY fileDateChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)
    Q_PROPERTY(bool isDirectory READ isDirectory NOTIFY isDirectoryChanged)

public:
    explicit FileItem(QObject *parent = nullptr);
    ~FileItem() override;

    const QString &filename() const { return m_filename; }
    const QString &readableFilename() const { return m_readableFilename; }
    qlonglong fileSize() const { return m_fileSize; }
    const QDateTime &fileDate() const { return m_fileDate; }
    bool checked() const { return m_checked; }
    bool isDirectory() const { return m_isDirectory; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_filename(const QString &filename);
    bool update_readableFilename(const QString &readableFilename);
    bool update_fileSize(qlonglong fileSize);
    bool update_fileDate(const QDateTime &fileDate);
    bool set_checked(bool checked);
    bool update_isDirectory(bool isDirectory);

signals:
    void filenameChanged(QString filename);
    void readableFilenameChanged(QString readableFilename);
    void fileSizeChanged(qlonglong fileSize);
    void fileDateChanged(QDateTime fileDate);
    void checkedChanged(bool checked);
    void isDirectoryChanged(bool isDirectory);

private:
    QString m_filename;
    QString m_readableFilename;
    qlonglong m_fileSize = 0;
    QDateTime m_fileDate;
    bool m_checked = false;
    bool m_isDirectory = false;
};
