#include "media/audiorecorderobject.h"

AudioRecorderObject::AudioRecorderObject(QObject *parent)
    : QObject(parent)
{
}

AudioRecorderObject::~AudioRecorderObject() = default;
