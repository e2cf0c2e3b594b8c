#include "platform/speech/systemspeechengine.h"

#include <QTextToSpeech>

SystemSpeechEngine::SystemSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
    // The engine is created only when the platform has one: an engine object without a
    // plugin warns on every call.
    if (!QTextToSpeech::availableEngines().isEmpty()) {
        m_engine = new QTextToSpeech(this);
        connect(m_engine, &QTextToSpeech::localeChanged, this, &SpeechEngine::localeChanged);
        connect(m_engine, &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) { emit stateChanged(int(state)); });
    }
}

SystemSpeechEngine::~SystemSpeechEngine() = default;

bool SystemSpeechEngine::isAvailable() const
{
    return m_engine && m_engine->state() != QTextToSpeech::BackendError;
}

QLocale SystemSpeechEngine::locale() const
{
    return m_engine ? m_engine->locale() : QLocale();
}

void SystemSpeechEngine::setLocale(const QLocale &locale)
{
    if (m_engine)
        m_engine->setLocale(locale);
}

QVector<QLocale> SystemSpeechEngine::availableLocales() const
{
    return m_engine ? m_engine->availableLocales() : QVector<QLocale>();
}

QVector<SpeechVoice> SystemSpeechEngine::availableVoices() const
{
    QVector<SpeechVoice> voices;
    if (!m_engine)
        return voices;
    const QVector<QVoice> engineVoices = m_engine->availableVoices();
    voices.reserve(engineVoices.size());
    for (const QVoice &voice : engineVoices)
        voices.append({voice.name(), QVoice::genderName(voice.gender()), QVoice::ageName(voice.age())});
    return voices;
}

void SystemSpeechEngine::setVoice(int index)
{
    if (!m_engine)
        return;
    const QVector<QVoice> voices = m_engine->availableVoices();
    if (index >= 0 && index < voices.size())
        m_engine->setVoice(voices.at(index));
}

void SystemSpeechEngine::say(const QString &text)
{
    if (m_engine)
        m_engine->say(text);
}

void SystemSpeechEngine::stop()
{
    if (m_engine)
        m_engine->stop();
}

void SystemSpeechEngine::setPitch(double pitch)
{
    if (m_engine)
        m_engine->setPitch(pitch);
}

void SystemSpeechEngine::setRate(double rate)
{
    if (m_engine)
        m_engine->setRate(rate);
}

void SystemSpeechEngine::setVolume(double volume)
{
    if (m_engine)
        m_engine->setVolume(volume);
}

#include "moc_systemspeechengine.cpp"
