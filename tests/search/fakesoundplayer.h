#pragma once

#include <QStringList>

#include "platform/speech/soundplayer.h"

/// A sound player that records its calls; a test reports the media loaded by emitting
/// mediaLoaded().
class FakeSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    using SoundPlayer::SoundPlayer;

    void setMedia(const QUrl &url) override { calls << QStringLiteral("setMedia %1").arg(url.toString()); }
    void play() override { calls << QStringLiteral("play"); }
    void stop() override { calls << QStringLiteral("stop"); }

    QStringList calls;
};
