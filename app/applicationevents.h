#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>

// Application events: posted to the application object and taken out of the
// event stream by the application manager's event filter. Each class registers
// one event type with Qt on its first use (constructor or type()).

/// An import request for a local file (a dropped map, POI database, style, track or image).
class ExternalRequestEvent : public QEvent
{
public:
    enum RequestKind {
        RK_Map = 1,
        RK_Poi = 2,
        RK_Style = 3,
        RK_Track = 5,
        RK_Image = 6
    };

    ExternalRequestEvent(int kind, const QString &text);

    static QEvent::Type type();
    int kind() const { return m_kind; }
    QString text() const { return m_text; }

private:
    QString m_text;
    int m_kind;
};

/// A new file was written (code 1: map screenshot, code 2: file exported from the file browser).
class NewFileEvent : public QEvent
{
public:
    NewFileEvent(int code, const QString &filePath, bool flag);

    static QEvent::Type type();
    int code() const { return m_code; }
    QString filePath() const { return m_filePath; }
    bool flag() const { return m_flag; }

private:
    int m_code;
    QString m_filePath;
    bool m_flag;
};

/// A disk tile cache created one of its files (the database, then its -shm and -wal companions).
class MapFileEvent : public QEvent
{
public:
    MapFileEvent(int code, const QString &filePath);

    static QEvent::Type type();
    int code() const { return m_code; }
    QString filePath() const { return m_filePath; }

private:
    int m_code;
    QString m_filePath;
};

/// A tile engine was created (destroyed false) or is being destroyed (destroyed true).
/// The engine is held through a guarded pointer, so a destroy event reads null when
/// delivered; the engine's map id is copied at construction so the event still names
/// its map layer then.
class MapInitializedEvent : public QEvent
{
public:
    MapInitializedEvent(QObject *engine, bool destroyed, const QString &mapId = QString());

    static QEvent::Type type();
    QObject *engine() const { return m_engine.data(); }
    bool destroyed() const { return m_destroyed; }
    QString mapId() const { return m_mapId; }

private:
    bool m_destroyed;
    QPointer<QObject> m_engine;
    QString m_mapId;
};
