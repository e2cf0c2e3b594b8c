#pragma once

#include <QStringList>

#include "platform/speech/speechengine.h"

/// A speech engine that offers the languages and voices a test gives it and records every
/// call instead of speaking. setLocale() reports localeChanged only for a new language.
class FakeSpeechEngine : public SpeechEngine
{
    Q_OBJECT

public:
    using SpeechEngine::SpeechEngine;

    bool isAvailable() const override { return available; }
    QLocale locale() const override { return m_locale; }
    void setLocale(const QLocale &locale) override
    {
        calls << QStringLiteral("setLocale %1").arg(locale.name());
        if (locale == m_locale)
            return;
        m_locale = locale;
        emit localeChanged(locale);
    }
    QVector<QLocale> availableLocales() const override { return locales; }
    QVector<SpeechVoice> availableVoices() const override { return voices; }
    void setVoice(int index) override
    {
        voiceIndex = index;
        calls << QStringLiteral("setVoice %1").arg(index);
    }
    void say(const QString &text) override { calls << QStringLiteral("say %1").arg(text); }
    void stop() override { calls << QStringLiteral("stop"); }
    void setPitch(double value) override { calls << QStringLiteral("pitch %1").arg(value); }
    void setRate(double value) override { calls << QStringLiteral("rate %1").arg(value); }
    void setVolume(double value) override { calls << QStringLiteral("volume %1").arg(value); }

    /// Whether the engine speaks; one that does not records no "say" calls from guidance.
    bool available = true;
    QVector<QLocale> locales;
    QVector<SpeechVoice> voices;
    int voiceIndex = -1;
    QStringList calls;

private:
    QLocale m_locale = QLocale(QLocale::English, QLocale::UnitedStates);
};
