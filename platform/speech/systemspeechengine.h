#pragma once

#include <QVector>
#include <QVoice>

#include "platform/speech/speechengine.h"

class QTextToSpeech;

/// The platform's default text-to-speech engine. Without an engine plugin it offers no
/// languages and no voices, and every text is dropped.
class SystemSpeechEngine : public SpeechEngine
{
    Q_OBJECT

public:
    explicit SystemSpeechEngine(QObject *parent = nullptr);
    ~SystemSpeechEngine() override;

    bool isAvailable() const override;
    QLocale locale() const override;
    void setLocale(const QLocale &locale) override;
    QVector<QLocale> availableLocales() const override;
    QVector<SpeechVoice> availableVoices() const override;
    void setVoice(int index) override;
    void say(const QString &text) override;
    void stop() override;
    void setPitch(double pitch) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;

private:
    QTextToSpeech *m_engine = nullptr;
};
