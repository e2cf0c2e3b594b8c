#pragma once

#include <QObject>
#include <QUrl>

/// A player of sound files as guidance uses it: setMedia() loads a file and mediaLoaded()
/// tells when it can be played; a new file replaces one that still plays. GUI thread only.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    virtual void setMedia(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;

signals:
    /// The media set last is loaded and ready to play.
    void mediaLoaded();
};
