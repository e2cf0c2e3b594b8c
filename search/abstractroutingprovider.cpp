#include "search/abstractroutingprovider.h"

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "platform/speech/soundplayer.h"
#include "platform/speech/speechengine.h"
#include "platform/speech/systemsoundplayer.h"
#include "platform/speech/systemspeechengine.h"
#include "search/searchlogging.h"
#include "settings/globalsettings.h"
#include "tracks/track.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"

#include <QUrl>

#include <functional>

namespace {

const QString KEY_KEY = QStringLiteral("key");
const QString KEY_PITCH = QStringLiteral("p");
const QString KEY_RATE = QStringLiteral("r");
const QString KEY_VOLUME = QStringLiteral("v");
const QString KEY_LANGUAGE = QStringLiteral("l");
const QString KEY_VOICE = QStringLiteral("vo");
// An alert shown instead of spoken stays as long as a toast does; the notice that nothing will
// be spoken stays longer.
constexpr int ALERT_TOAST_MS = 3000;
constexpr int NO_SPEECH_TOAST_MS = 6000;

} // namespace

AbstractRoutingProvider::AbstractRoutingProvider(StorageType storageType, const QString &key, QObject *parent)
    : AbstractDatabaseStorageItem(storageType, parent)
    , m_key(key)
{
}

AbstractRoutingProvider::~AbstractRoutingProvider()
{
    qCDebug(lcSearch) << "DELETE AbstractRoutingProvider";
}

void AbstractRoutingProvider::loadFromMap(const QVariantMap &map)
{
    if (map.contains(KEY_KEY))
        update_key(map.value(KEY_KEY).toString());
    if (map.contains(KEY_PITCH))
        m_pitch = map.value(KEY_PITCH).toDouble();
    if (map.contains(KEY_RATE))
        m_rate = map.value(KEY_RATE).toDouble();
    if (map.contains(KEY_VOLUME))
        m_volume = map.value(KEY_VOLUME).toDouble();
    if (map.contains(KEY_LANGUAGE))
        m_language = map.value(KEY_LANGUAGE).toLocale();
    if (map.contains(KEY_VOICE))
        m_voiceName = map.value(KEY_VOICE).toString();
    applySpeechSettings(true);
}

QVariantMap AbstractRoutingProvider::toMap()
{
    QVariantMap map;
    map.insert(KEY_KEY, m_key);
    map.insert(KEY_PITCH, m_pitch);
    map.insert(KEY_RATE, m_rate);
    map.insert(KEY_VOLUME, m_volume);
    map.insert(KEY_LANGUAGE, m_language);
    map.insert(KEY_VOICE, m_voiceName);
    return map;
}

void AbstractRoutingProvider::initialize()
{
    m_database = DatabaseManager::instance();
    m_settings = GlobalSettings::instance();

    m_speechEngine = createSpeechEngine();
    m_soundPlayer = createSoundPlayer();
    if (m_soundPlayer)
        connect(m_soundPlayer.data(), &SoundPlayer::mediaLoaded, m_soundPlayer.data(), &SoundPlayer::play);
    if (m_speechEngine) {
        connect(m_speechEngine.data(), &SpeechEngine::localeChanged, this, [this]() { applySpeechSettings(false); });
        connect(m_speechEngine.data(), &SpeechEngine::stateChanged, this,
                [](int state) { qCDebug(lcSearch).nospace() << "State: " << state; });
    }
}

Track *AbstractRoutingProvider::track() const
{
    return m_track.data();
}

SpeechEngine *AbstractRoutingProvider::speechEngine() const
{
    return m_speechEngine.data();
}

SoundPlayer *AbstractRoutingProvider::soundPlayer() const
{
    return m_soundPlayer.data();
}

GlobalSettings *AbstractRoutingProvider::settings() const
{
    return m_settings.data();
}

SpeechEngine *AbstractRoutingProvider::createSpeechEngine()
{
    return new SystemSpeechEngine(this);
}

SoundPlayer *AbstractRoutingProvider::createSoundPlayer()
{
    return new SystemSoundPlayer(this);
}

void AbstractRoutingProvider::setTrack(Track *track)
{
    if (track == m_track)
        return;
    disconnect(m_trackConnection);
    m_track = track;
    if (track)
        m_trackConnection = connect(track, &Track::reverseChanged, this, &AbstractRoutingProvider::startRouting);
    handleTrackChanged();
}

void AbstractRoutingProvider::speak(const QString &text)
{
    if (canSpeak())
        m_speechEngine->say(text);
    else
        emit showToast(text, false, ALERT_TOAST_MS);
}

bool AbstractRoutingProvider::canSpeak() const
{
    return m_speechEngine && m_speechEngine->isAvailable();
}

void AbstractRoutingProvider::playSound(const QString &filePath)
{
    if (m_soundPlayer && !filePath.isEmpty())
        m_soundPlayer->setMedia(QUrl::fromLocalFile(filePath));
}

void AbstractRoutingProvider::applySpeechSettings(bool withLanguage)
{
    if (!m_speechEngine)
        return;
    if (withLanguage && m_speechEngine->locale() != m_language && !m_speechEngine->availableLocales().isEmpty())
        m_speechEngine->setLocale(m_language);
    // The engine may have gone while it reported its new language.
    if (!m_speechEngine)
        return;
    if (!m_voiceName.isEmpty())
        selectVoice(m_voiceName);
    m_speechEngine->setPitch(m_pitch);
    m_speechEngine->setRate(m_rate);
    m_speechEngine->setVolume(m_volume);
}

void AbstractRoutingProvider::selectVoice(const QString &name)
{
    if (!m_speechEngine)
        return;
    const QVector<SpeechVoice> voices = m_speechEngine->availableVoices();
    for (int i = 0; i < voices.size(); ++i) {
        if (voices.at(i).name == name) {
            m_speechEngine->setVoice(i);
            m_voiceName = name;
            return;
        }
    }
}

void AbstractRoutingProvider::setPitch(double pitch)
{
    if (!m_speechEngine)
        return;
    m_pitch = pitch;
    m_speechEngine->setPitch(pitch);
}

void AbstractRoutingProvider::setRate(double rate)
{
    if (!m_speechEngine)
        return;
    m_rate = rate;
    m_speechEngine->setRate(rate);
}

void AbstractRoutingProvider::setVolume(double volume)
{
    if (!m_speechEngine)
        return;
    m_volume = volume;
    m_speechEngine->setVolume(volume);
}

bool AbstractRoutingProvider::update_key(const QString &key)
{
    if (m_key == key)
        return false;
    m_key = key;
    emit keyChanged(m_key);
    return true;
}

bool AbstractRoutingProvider::update_routingState(AbstractRoutingProvider::RoutingState routingState)
{
    if (m_routingState == routingState)
        return false;
    m_routingState = routingState;
    emit routingStateChanged(m_routingState);
    return true;
}

void AbstractRoutingProvider::updatePosition(const QGeoCoordinate &position, double heading)
{
    handlePosition(position, heading);
}

void AbstractRoutingProvider::updatePositionInfo(const QGeoPositionInfo &info)
{
    const double accuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                : 1.0;
    qCDebug(lcSearch).nospace() << "updatePositionInfo " << accuracy;
    // NaN fails the comparison and is dropped.
    if (accuracy <= MAX_ACCURACY_METRES)
        handlePosition(info.coordinate(), 0.0);
}

void AbstractRoutingProvider::stopSpeaking()
{
    if (m_speechEngine)
        m_speechEngine->stop();
    if (m_soundPlayer)
        m_soundPlayer->stop();
}

void AbstractRoutingProvider::saveSettings()
{
    if (m_database)
        m_database->saveStorageItem(this);
}

void AbstractRoutingProvider::fillVoiceRows(ComboBoxField *field)
{
    field->set_currentIndex(-1);
    field->rows()->clear();
    if (m_speechEngine) {
        const QVector<SpeechVoice> voices = m_speechEngine->availableVoices();
        int current = -1;
        for (int i = 0; i < voices.size(); ++i) {
            const SpeechVoice &voice = voices.at(i);
            field->rows()->append(new KeyValueItem(
                QStringLiteral("%1 - %2 - %3").arg(voice.name, voice.genderName, voice.ageName), voice.name));
            if (voice.name == m_voiceName)
                current = i;
        }
        if (current >= 0)
            field->set_currentIndex(current);
    }
    if (field->currentIndex() < 0 && !field->rows()->isEmpty())
        field->set_currentIndex(0);
    field->update_visible(!field->rows()->isEmpty());
}

void AbstractRoutingProvider::showSettings(AbstractManager *ptrManager)
{
    if (!ptrManager)
        return;
    Translator *texts = Translator::instance();

    auto *fields = new GenericFieldList(this);
    connect(fields, &GenericFieldList::save, this, [this, fields]() {
        saveSettings();
        emit fields->editingFinished();
        fields->deleteLater();
    });
    connect(fields, &GenericFieldList::cancel, this, [fields]() {
        emit fields->editingFinished();
        fields->deleteLater();
    });

    fields->append(new InfoTextField(texts->strRoutingScreenOnInfo()));

    fillSettingFields(fields, texts, ptrManager);

    auto *language = new ComboBoxField(texts->strLanguage());
    language->update_section(texts->strVoice());
    const QVector<QLocale> locales = m_speechEngine ? m_speechEngine->availableLocales() : QVector<QLocale>();
    for (int i = 0; i < locales.size(); ++i) {
        const QLocale &locale = locales.at(i);
        language->rows()->append(
            new KeyValueItem(QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                                           QLocale::countryToString(locale.country())),
                             locale));
        if (locale == m_language)
            language->set_currentIndex(i);
    }
    connect(language, &ComboBoxField::currentIndexChanged, this, [this, language](int index) {
        if (index < 0 || index >= language->rows()->count())
            return;
        const QLocale locale = language->rows()->at(index)->value().toLocale();
        if (locale == m_language)
            return;
        m_language = locale;
        if (m_speechEngine)
            m_speechEngine->setLocale(locale);
    });
    language->update_visible(!language->rows()->isEmpty());
    fields->append(language);

    auto *voice = new ComboBoxField(texts->strVoiceName());
    voice->update_section(texts->strVoice());
    connect(voice, &ComboBoxField::currentIndexChanged, this, [this, voice](int index) {
        if (index < 0 || index >= voice->rows()->count())
            return;
        const QString name = voice->rows()->at(index)->value().toString();
        if (name == m_voiceName)
            return;
        m_voiceName = name;
        applySpeechSettings(true);
    });
    fields->append(voice);
    if (m_speechEngine)
        connect(m_speechEngine.data(), &SpeechEngine::localeChanged, voice, [this, voice]() { fillVoiceRows(voice); });
    fillVoiceRows(voice);

    const auto appendNumber = [fields, texts](const QString &label, double value, double minimum,
                                              const std::function<void(double)> &apply) {
        auto *field = new DoubleInputField(label, value);
        field->update_minimum(minimum);
        field->update_maximum(1.0);
        field->update_stepSize(0.1);
        field->update_section(texts->strVoice());
        QObject::connect(field, &DoubleInputField::valueChanged, field, apply);
        fields->append(field);
    };
    appendNumber(texts->strVolume(), m_volume, 0.0, [this](double value) { setVolume(value); });
    appendNumber(texts->strPitch(), m_pitch, -1.0, [this](double value) { setPitch(value); });
    appendNumber(texts->strRate(), m_rate, -1.0, [this](double value) { setRate(value); });

    auto *buttons = new MenuInfoItemList(this);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MenuInfoItemList> buttonGuard(buttons);
    MenuInfoItem *start =
        buttons->createItem(texts->strStart(), QString(), m_routingState != RS_Routing, MenuInfoItem::MT_Button);
    MenuInfoItem *stop =
        buttons->createItem(texts->strStop(), QString(), m_routingState == RS_Routing, MenuInfoItem::MT_Button);
    MenuInfoItem *close = buttons->createItem(texts->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(start, &MenuInfoItem::triggered, this, [this, form, buttonGuard]() {
        applySpeechSettings(true);
        startRouting();
        if (!canSpeak())
            emit showToast(Translator::instance()->strNoSpeechEngine(), true, NO_SPEECH_TOAST_MS);
        if (form)
            emit form->save();
        if (buttonGuard)
            buttonGuard->deleteLater();
    });
    connect(stop, &MenuInfoItem::triggered, this, [this]() { stopRouting(); });
    connect(close, &MenuInfoItem::triggered, this, [this, form, buttonGuard]() {
        if (form)
            emit form->save();
        if (buttonGuard)
            buttonGuard->deleteLater();
        if (m_routingState != RS_Routing)
            emit requestDelete();
    });
    connect(this, &AbstractRoutingProvider::routingStateChanged, buttons, [start, stop](RoutingState state) {
        start->update_visible(state != RS_Routing);
        stop->update_visible(state == RS_Routing);
    });

    emit ptrManager->showFieldEdit(texts->strRouting(), fields, buttons, nullptr, false);
}

#include "moc_abstractroutingprovider.cpp"
