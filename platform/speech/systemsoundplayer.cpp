#include "platform/speech/systemsoundplayer.h"

#include <QMediaContent>
#include <QMediaPlayer>

SystemSoundPlayer::SystemSoundPlayer(QObject *parent)
    : SoundPlayer(parent)
    , m_player(new QMediaPlayer(this))
{
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia)
            emit mediaLoaded();
    });
}

SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::setMedia(const QUrl &url)
{
    m_player->setMedia(QMediaContent(url));
}

void SystemSoundPlayer::play()
{
    m_player->play();
}

void SystemSoundPlayer::stop()
{
    m_player->stop();
}

#include "moc_systemsoundplayer.cpp"
