#include "platform/speech/soundplayer.h"

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
}

SoundPlayer::~SoundPlayer() = default;

#include "moc_soundplayer.cpp"
