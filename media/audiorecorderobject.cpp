#include "media/audiorecorderobject.h"

AudioRecorderObject::AudioRecorderObject(QObject *parent)
    : QObject(parent)
{
}

AudioRecorderObject::~AudioRecorderObject() = default;

#include "moc_audiorecorderobject.cpp"
