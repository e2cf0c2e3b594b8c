#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVector>

/// One voice that a speech engine offers for its current language, with the names of its
/// gender and age as the engine reports them.
struct SpeechVoice {
    QString name;
    QString genderName;
    QString ageName;
};

/// A text-to-speech engine as guidance uses it: a language, the voices of that language, pitch,
/// rate and volume, and texts spoken at once. An engine that the platform lacks offers no
/// languages and no voices and says nothing. GUI thread only.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    explicit SpeechEngine(QObject *parent = nullptr);
    ~SpeechEngine() override;

    /// Whether the engine can speak at all: false where the platform has no speech engine or
    /// its engine failed.
    virtual bool isAvailable() const = 0;
    virtual QLocale locale() const = 0;
    /// Emits localeChanged when the engine takes a new language.
    virtual void setLocale(const QLocale &locale) = 0;
    virtual QVector<QLocale> availableLocales() const = 0;
    /// The voices of the current language, in the engine's order.
    virtual QVector<SpeechVoice> availableVoices() const = 0;
    /// Chooses the voice at that place of availableVoices(); other places change nothing.
    virtual void setVoice(int index) = 0;
    /// Speaks the text at once; whether it interrupts a text still spoken is the engine's.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;
    virtual void setPitch(double pitch) = 0;
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;

signals:
    void localeChanged(const QLocale &locale);
    /// The engine's state as a number (ready, speaking, paused, error: 0 to 3).
    void stateChanged(int state);
};
