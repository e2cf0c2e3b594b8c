#pragma once

#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QLocale>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "core/storage/abstractdatabasestorageitem.h"

class AbstractManager;
class ComboBoxField;
class DatabaseManager;
class GenericFieldList;
class GlobalSettings;
class SoundPlayer;
class SpeechEngine;
class Track;
class Translator;

/// The base of guidance along a route, kept as a typed storage entry so that its speech
/// settings (language, voice, pitch, rate, volume) survive a restart. The subclass decides
/// what to announce and when; the base gives it the speech engine and the sound player, the
/// positions that pass the accuracy gate, the guided track and the settings form.
///
/// Life: the owner (the track manager, its parent) creates the provider and calls
/// initialize(), or takes one that storage loaded; it connects the position source to
/// updatePositionInfo() and requestDelete() to its deletion, then calls setTrack() and
/// showSettings(). The settings are stored when a settings form ends through Start or Close.
/// The engine and the player are children of the provider. GUI thread only.
class AbstractRoutingProvider : public AbstractDatabaseStorageItem
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)
    Q_PROPERTY(RoutingState routingState READ routingState NOTIFY routingStateChanged)

public:
    enum RoutingState : int {
        RS_Stopped = 0,
        RS_Routing = 1,
    };

    /// The worst horizontal accuracy, in metres, of a position that is handed on.
    static constexpr double MAX_ACCURACY_METRES = 50.0;

    AbstractRoutingProvider(StorageType storageType, const QString &key, QObject *parent = nullptr);
    ~AbstractRoutingProvider() override;

    QString key() const { return m_key; }
    RoutingState routingState() const { return m_routingState; }
    Track *track() const;
    QLocale language() const { return m_language; }
    double pitch() const { return m_pitch; }
    double rate() const { return m_rate; }
    double volume() const { return m_volume; }
    QString voiceName() const { return m_voiceName; }

    /// Reads the keys present in the map ("key", "p", "r", "v", "l", "vo"), then applies the
    /// speech settings to the engine. A subclass calls it first.
    void loadFromMap(const QVariantMap &map) override;
    /// All six keys; a subclass adds its own to the map it returns.
    QVariantMap toMap() override;
    /// Takes the database and settings objects and creates the engine and the player. A
    /// subclass calls it first.
    void initialize() override;

    /// Guides along track: nothing when it is the current track; otherwise reversing the new
    /// track restarts guidance (and the previous track's reversal no longer does), and
    /// handleTrackChanged() follows.
    void setTrack(Track *track);
    /// Speaks the text at once; without a speech engine that can speak, shows it as a toast.
    void speak(const QString &text);
    /// Whether an engine exists that can speak.
    bool canSpeak() const;
    /// Plays the local sound file once it is loaded; an empty path plays nothing.
    void playSound(const QString &filePath);
    /// Hands language (withLanguage true), voice, pitch, rate and volume to the engine.
    void applySpeechSettings(bool withLanguage);
    /// Chooses the engine's first voice of that name and keeps the name; an unknown name
    /// changes nothing.
    void selectVoice(const QString &name);
    /// Each keeps the value and hands it to the engine, while an engine exists.
    void setPitch(double pitch);
    void setRate(double rate);
    void setVolume(double volume);

public slots:
    bool update_key(const QString &key);
    bool update_routingState(AbstractRoutingProvider::RoutingState routingState);

    void updatePosition(const QGeoCoordinate &position, double heading);
    /// Hands on a position whose horizontal accuracy (1.0 when it has none) is at most
    /// MAX_ACCURACY_METRES, with heading 0.0; drops any other.
    void updatePositionInfo(const QGeoPositionInfo &info);
    void stopSpeaking();
    /// Builds a new settings form and asks ptrManager to show it.
    void showSettings(AbstractManager *ptrManager);
    /// Set the routing state to RS_Routing and RS_Stopped.
    virtual void startRouting() = 0;
    virtual void stopRouting() = 0;

signals:
    void keyChanged(QString key);
    void routingStateChanged(AbstractRoutingProvider::RoutingState routingState);
    /// Asks the owner to delete the provider (later).
    void requestDelete();
    /// A message for the user, shown as the managers' toasts are: guidance started without a
    /// speech engine, and each alert that cannot be spoken.
    void showToast(QString message, bool useAlternativeColor, int duration);

protected slots:
    /// Stores the provider (inserted first, updated later); nothing without a database.
    void saveSettings();

protected:
    /// Evaluates a position; positions come whatever the routing state.
    virtual void handlePosition(const QGeoCoordinate &position, double heading) = 0;
    /// Appends the subclass's own fields to the settings form.
    virtual void fillSettingFields(GenericFieldList *fields, Translator *translator, AbstractManager *manager) = 0;
    virtual void handleTrackChanged() = 0;

    /// The engine and the player that initialize() makes, with the provider as parent: the
    /// platform's by default; tests give their own.
    virtual SpeechEngine *createSpeechEngine();
    virtual SoundPlayer *createSoundPlayer();

    SpeechEngine *speechEngine() const;
    SoundPlayer *soundPlayer() const;
    GlobalSettings *settings() const;

private:
    void fillVoiceRows(ComboBoxField *field);

    QString m_key;
    RoutingState m_routingState = RS_Stopped;
    QPointer<Track> m_track;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
    QPointer<SpeechEngine> m_speechEngine;
    QPointer<SoundPlayer> m_soundPlayer;
    QLocale m_language;
    double m_pitch = 0.0;
    double m_rate = 0.0;
    double m_volume = 1.0;
    QString m_voiceName;
    QMetaObject::Connection m_trackConnection;
};

Q_DECLARE_METATYPE(AbstractRoutingProvider::RoutingState)
