#pragma once

#include "platform/speech/soundplayer.h"

class QMediaPlayer;

/// Sound files through the platform's media player.
class SystemSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    explicit SystemSoundPlayer(QObject *parent = nullptr);
    ~SystemSoundPlayer() override;

    void setMedia(const QUrl &url) override;
    void play() override;
    void stop() override;

private:
    QMediaPlayer *m_player;
};
