#include "media/audiocapturebackend.h"

AudioCaptureBackend::AudioCaptureBackend(QObject *parent)
    : QObject(parent)
{
}

AudioCaptureBackend::~AudioCaptureBackend() = default;

#include "moc_audiocapturebackend.cpp"
