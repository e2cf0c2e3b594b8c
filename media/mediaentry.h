#pragma once

#include <QObject>
#include <QString>

/// One media file: an icon of the icon library, a photo or an audio recording of a waypoint.
///
/// `addedCounter` is a creation stamp from one process-wide counter (0, 1, 2, ... in the order
/// of construction, never reset or stored). Entries are also built on worker threads (the icon
/// import), so the counter is taken and advanced in one atomic step. `name` is the complete base
/// name of the file at construction; `update_file` does not change it.
class MediaEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MediaType mediaType READ mediaType NOTIFY mediaTypeChanged)
    Q_PROPERTY(QString file READ file NOTIFY fileChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool isDeleteable READ isDeleteable NOTIFY isDeleteableChanged)
    Q_PROPERTY(int addedCounter READ addedCounter CONSTANT)

public:
    // Stored as an integer with the media of a waypoint: a fixed underlying type keeps any
    // stored value defined.
    enum MediaType : int {
        MT_Icon = 0,
        MT_Image = 1,
        MT_Audio = 2
    };
    Q_ENUM(MediaType)

    MediaEntry(MediaType mediaType, const QString &file, bool isDeleteable, QObject *parent = nullptr);
    ~MediaEntry() override;

    MediaType mediaType() const { return m_mediaType; }
    QString file() const { return m_file; }
    QString name() const { return m_name; }
    bool isDeleteable() const { return m_isDeleteable; }
    int addedCounter() const { return m_addedCounter; }

public slots:
    /// Each stores a differing value, emits its change signal and returns true;
    /// an equal value changes nothing and returns false.
    bool update_mediaType(MediaEntry::MediaType mediaType);
    bool update_file(const QString &file);
    bool update_name(const QString &name);
    bool update_isDeleteable(bool isDeleteable);

signals:
    void mediaTypeChanged(MediaEntry::MediaType mediaType);
    void fileChanged(const QString &file);
    void nameChanged(const QString &name);
    void isDeleteableChanged(bool isDeleteable);

private:
    MediaType m_mediaType;
    QString m_file;
    QString m_name;
    bool m_isDeleteable;
    const int m_addedCounter;
};
