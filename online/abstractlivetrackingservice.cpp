#include "online/abstractlivetrackingservice.h"

#include <QDateTime>

#include <limits>

#include "app/enumvalue.h"
#include "online/onlinelogging.h"
#include "online/positionplaceholders.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "tracks/trackpoint.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {
const QString POLLING_INTERVAL_KEY = QStringLiteral("pi");
const QString SENDING_INTERVAL_KEY = QStringLiteral("si");
const QString VISUALIZE_KEY = QStringLiteral("vi");
const QString TRACKING_MODE_KEY = QStringLiteral("tm");
const QString SENDING_DISTANCE_KEY = QStringLiteral("sedist");
const QString POLLING_ENABLED_KEY = QStringLiteral("pe");
const QString SENDING_ENABLED_KEY = QStringLiteral("se");

constexpr qlonglong DEFAULT_INTERVAL_MS = 100000;
constexpr double DEFAULT_SENDING_DISTANCE = 500.0;
constexpr qlonglong MS_PER_SECOND = 1000;
// The form edits intervals in whole seconds, up to a day.
constexpr int MAX_INTERVAL_SECONDS = 24 * 60 * 60;
// A stored interval below a second would poll the server without pause; the timer waits at
// least this long whatever the map holds.
constexpr qlonglong MIN_POLLING_TIMER_MS = 1000;
// The longest sending distance the form offers, in the short distance unit.
constexpr int MAX_SENDING_DISTANCE = 1000000;

// The map holds the tracking mode as its number.
QVariant storedValue(AbstractLiveTrackingService::LiveTrackingMode mode)
{
    return int(mode);
}

template<typename T>
QVariant storedValue(T value)
{
    return QVariant::fromValue(value);
}

int secondsOf(qlonglong ms)
{
    return int(qBound<qlonglong>(1, ms / MS_PER_SECOND, MAX_INTERVAL_SECONDS));
}
} // namespace

int AbstractLiveTrackingService::s_nextProviderId = AbstractLiveTrackingService::FIRST_PROVIDER_ID;

AbstractLiveTrackingService::AbstractLiveTrackingService(BackgroundNetworkProcessor *processor, bool supportsPolling,
                                                         bool supportsSending, int providerId, QObject *parent)
    : QObject(parent)
    , m_processor(processor)
    , m_settings(GlobalSettings::instance())
    , m_supportsPolling(supportsPolling)
    , m_supportsSending(supportsSending)
    , m_providerId(providerId)
{
    const QVariantMap settings = getSettings();
    m_pollingIntervalMs = settings.value(POLLING_INTERVAL_KEY, DEFAULT_INTERVAL_MS).toLongLong();
    m_sendingIntervalMs = settings.value(SENDING_INTERVAL_KEY, DEFAULT_INTERVAL_MS).toLongLong();
    m_visualizeUserPath = settings.value(VISUALIZE_KEY, false).toBool();
    m_trackingMode = enumValue(settings.value(TRACKING_MODE_KEY, int(LM_Time)).toInt(), LM_Time);
    m_sendingDistance = settings.value(SENDING_DISTANCE_KEY, DEFAULT_SENDING_DISTANCE).toDouble();
    m_pollingEnabled = settings.value(POLLING_ENABLED_KEY, false).toBool();
    m_sendingEnabled = settings.value(SENDING_ENABLED_KEY, false).toBool();

    connect(&m_pollingTimer, &QTimer::timeout, this, &AbstractLiveTrackingService::pollPositionsAsync);
    applyPollingTimer();
}

AbstractLiveTrackingService::~AbstractLiveTrackingService() = default;

int AbstractLiveTrackingService::takeNextProviderId()
{
    return s_nextProviderId++;
}

void AbstractLiveTrackingService::resetProviderIdCounter(int next)
{
    s_nextProviderId = next;
}

QString AbstractLiveTrackingService::missingAddressText()
{
    return Translator::instance()->strLiveTrackingNoAddress().arg(name());
}

QVariantMap AbstractLiveTrackingService::getSettings()
{
    if (!m_settings) {
        qCWarning(lcOnline) << "live tracking: no settings object for service" << m_providerId;
        return QVariantMap();
    }
    QVariantMap &all = m_settings->liveTrackingPluginsDataRef();
    const QString key = QString::number(m_providerId);
    auto it = all.find(key);
    if (it == all.end()) {
        all.insert(key, QVariantMap());
        return QVariantMap();
    }
    return it.value().toMap();
}

void AbstractLiveTrackingService::setSettings(const QVariantMap &settings)
{
    if (!m_settings) {
        qCWarning(lcOnline) << "live tracking: no settings object for service" << m_providerId;
        return;
    }
    m_settings->liveTrackingPluginsDataRef().insert(QString::number(m_providerId), settings);
}

void AbstractLiveTrackingService::storeSetting(const QString &key, const QVariant &value)
{
    QVariantMap settings = getSettings();
    settings.insert(key, value);
    setSettings(settings);
}

TextInputField *AbstractLiveTrackingService::appendStoredTextField(GenericFieldList *fields, const QString &label,
                                                                   const QString &value, const QString &key,
                                                                   const std::function<bool(const QString &)> &update,
                                                                   bool passwordEcho)
{
    auto *field = new TextInputField(label, value);
    field->update_passwordEcho(passwordEcho);
    connect(field, &TextInputField::textChanged, this, [this, key, update](const QString &text) {
        update(text);
        storeSetting(key, text);
    });
    fields->append(field);
    return field;
}

void AbstractLiveTrackingService::setClock(const Clock &clock)
{
    m_clock = clock;
}

qint64 AbstractLiveTrackingService::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

bool AbstractLiveTrackingService::isSendingRequired(TrackPoint *point)
{
    if (!m_sendingEnabled)
        return false;
    if (m_trackingMode == LM_Distance) {
        if (point && point->distance > 0)
            m_distanceSinceLastSend += double(point->distance);
        return m_distanceSinceLastSend >= m_sendingDistance;
    }
    const qint64 current = now();
    if (m_lastSendTimeMs > current)
        m_lastSendTimeMs = current;
    return current - m_lastSendTimeMs >= m_sendingIntervalMs;
}

void AbstractLiveTrackingService::sendPosition(TrackPoint *point)
{
    m_lastSendTimeMs = now();
    m_distanceSinceLastSend = 0;
    sendPositionAsync(point);
}

void AbstractLiveTrackingService::sendPositionAsync(TrackPoint *) {}

void AbstractLiveTrackingService::sendPositionRequest(const QString &urlTemplate, const QString &firstCredential,
                                                      const QString &secondCredential, const TrackPoint *point)
{
    if (!point)
        return;
    const QDateTime sendTime = QDateTime::fromMSecsSinceEpoch(now(), Qt::UTC);
    const QString url = fillPositionPlaceholders(
        insertLiveTrackingCredentials(urlTemplate, firstCredential, secondCredential), point, sendTime);
    if (!m_processor) {
        qCWarning(lcOnline) << m_name << ": no background processor, position not sent";
        return;
    }
    const int retryCount = m_settings ? m_settings->liveTrackingRetryCount() : 0;
    m_processor->addRequest(createPositionRequest(url, retryCount, QDateTime::currentDateTime()));
}

void AbstractLiveTrackingService::pollPositionsAsync()
{
    qCWarning(lcOnline).noquote() << m_name + QStringLiteral(" does not support polling");
}

void AbstractLiveTrackingService::processPolledPositionsData(QByteArray)
{
    qCWarning(lcOnline).noquote() << m_name + QStringLiteral(" does not support polling");
}

void AbstractLiveTrackingService::applyPollingTimer()
{
    m_pollingTimer.setInterval(
        int(qBound<qlonglong>(MIN_POLLING_TIMER_MS, m_pollingIntervalMs, std::numeric_limits<int>::max())));
    if (m_supportsPolling && m_pollingEnabled) {
        if (!m_pollingTimer.isActive())
            m_pollingTimer.start();
    } else {
        m_pollingTimer.stop();
    }
}

void AbstractLiveTrackingService::showSettingsDialog(GenericFieldList *fields)
{
    if (!fields)
        return;
    Translator *texts = Translator::instance();
    const auto addInterval = [this, fields](const QString &label, qlonglong ms,
                                            bool (AbstractLiveTrackingService::*setter)(qlonglong)) {
        auto *field = new IntInputField(label, secondsOf(ms));
        field->update_minimum(1);
        field->update_maximum(MAX_INTERVAL_SECONDS);
        field->update_appendix(QStringLiteral("s"));
        connect(field, &IntInputField::valueChanged, this,
                [this, setter](int seconds) { (this->*setter)(qlonglong(seconds) * MS_PER_SECOND); });
        fields->append(field);
    };

    if (m_supportsSending) {
        auto *sending = new CheckboxField(texts->strSendOwnPosition(), m_sendingEnabled);
        connect(sending, &CheckboxField::checkedChanged, this, &AbstractLiveTrackingService::update_sendingEnabled);
        fields->append(sending);
        addInterval(texts->strSendingInterval(), m_sendingIntervalMs,
                    &AbstractLiveTrackingService::update_sendingIntervalMs);

        auto *mode = new ComboBoxField(texts->strLiveTrackingMode());
        mode->rows()->append(new KeyValueItem(texts->strTime(), int(LM_Time)));
        mode->rows()->append(new KeyValueItem(texts->strDistance(), int(LM_Distance)));
        mode->set_currentIndex(m_trackingMode == LM_Distance ? 1 : 0);
        fields->append(mode);

        UnitHandler *units = UnitHandler::instance();
        auto *distance =
            new IntInputField(texts->strDistance(),
                              int(qBound<qint64>(1, qRound64(units->convertMetersToShortDistance(m_sendingDistance)),
                                                 MAX_SENDING_DISTANCE)));
        distance->update_minimum(1);
        distance->update_maximum(MAX_SENDING_DISTANCE);
        distance->update_stepSize(10);
        distance->update_appendix(units->getShortDistanceString());
        distance->update_visible(m_trackingMode == LM_Distance);
        connect(distance, &IntInputField::valueChanged, this, [this](int value) {
            if (UnitHandler *units = UnitHandler::instance())
                update_sendingDistance(units->convertShortDistanceToMeters(value));
        });
        fields->append(distance);

        connect(mode, &ComboBoxField::currentIndexChanged, this, [this, mode, distance](int index) {
            const KeyValueItem *row = mode->rows()->at(index);
            if (!row)
                return;
            update_trackingMode(enumValue(row->value().toInt(), LM_Time));
            distance->update_visible(m_trackingMode == LM_Distance);
        });
    }

    if (m_supportsPolling) {
        auto *polling = new CheckboxField(texts->strTrackOtherDevices(), m_pollingEnabled);
        connect(polling, &CheckboxField::checkedChanged, this, &AbstractLiveTrackingService::update_pollingEnabled);
        fields->append(polling);
        addInterval(texts->strPollingInterval(), m_pollingIntervalMs,
                    &AbstractLiveTrackingService::update_pollingIntervalMs);
        auto *visualize = new CheckboxField(texts->strVisualizeUsersPaths(), m_visualizeUserPath);
        connect(visualize, &CheckboxField::checkedChanged, this,
                &AbstractLiveTrackingService::update_visualizeUserPath);
        fields->append(visualize);
    }
}

bool AbstractLiveTrackingService::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

// The update_ slots below share one pattern: store a differing value, write its key into the
// service's map and emit the change signal.
template<typename T>
bool AbstractLiveTrackingService::updateStored(T &member, T value, const QString &key,
                                               void (AbstractLiveTrackingService::*changed)(T))
{
    if (member == value)
        return false;
    member = value;
    storeSetting(key, storedValue(value));
    emit(this->*changed)(member);
    return true;
}

bool AbstractLiveTrackingService::update_sendingEnabled(bool sendingEnabled)
{
    if (sendingEnabled && !m_supportsSending)
        return false;
    return updateStored(m_sendingEnabled, sendingEnabled, SENDING_ENABLED_KEY,
                        &AbstractLiveTrackingService::sendingEnabledChanged);
}

bool AbstractLiveTrackingService::update_pollingEnabled(bool pollingEnabled)
{
    if (pollingEnabled && !m_supportsPolling)
        return false;
    const bool changed = updateStored(m_pollingEnabled, pollingEnabled, POLLING_ENABLED_KEY,
                                      &AbstractLiveTrackingService::pollingEnabledChanged);
    applyPollingTimer();
    return changed;
}

bool AbstractLiveTrackingService::update_sendingIntervalMs(qlonglong sendingIntervalMs)
{
    return updateStored(m_sendingIntervalMs, sendingIntervalMs, SENDING_INTERVAL_KEY,
                        &AbstractLiveTrackingService::sendingIntervalMsChanged);
}

bool AbstractLiveTrackingService::update_pollingIntervalMs(qlonglong pollingIntervalMs)
{
    const bool changed = updateStored(m_pollingIntervalMs, pollingIntervalMs, POLLING_INTERVAL_KEY,
                                      &AbstractLiveTrackingService::pollingIntervalMsChanged);
    applyPollingTimer();
    return changed;
}

bool AbstractLiveTrackingService::update_visualizeUserPath(bool visualizeUserPath)
{
    return updateStored(m_visualizeUserPath, visualizeUserPath, VISUALIZE_KEY,
                        &AbstractLiveTrackingService::visualizeUserPathChanged);
}

bool AbstractLiveTrackingService::update_trackingMode(LiveTrackingMode trackingMode)
{
    return updateStored(m_trackingMode, trackingMode, TRACKING_MODE_KEY,
                        &AbstractLiveTrackingService::trackingModeChanged);
}

bool AbstractLiveTrackingService::update_sendingDistance(double sendingDistance)
{
    return updateStored(m_sendingDistance, sendingDistance, SENDING_DISTANCE_KEY,
                        &AbstractLiveTrackingService::sendingDistanceChanged);
}

#include "moc_abstractlivetrackingservice.cpp"
