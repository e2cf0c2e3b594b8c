// The sensor settings form of AppManager: the position source and the options of position
// recording, each field bound live to its setting. Built anew at every opening
// (showSensorSettings) and handed to QML with showFieldEdit; Close saves the settings store.

#include <QPointer>

#include "app/appmanager.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsfieldbuilder.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "tracks/abstractsensorsourcelist.h"
#include "tracks/sensormanager.h"
#include "tracks/trackmanager.h"
#include "tracks/webserverlocationsource.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

using S = GlobalSettings;

constexpr int DISTANCE_MAX = 10000;
constexpr int INTERVAL_MIN_MS = 500;
constexpr int INTERVAL_MAX_MS = 10000;
constexpr int PORT_MIN = 10;
constexpr int PORT_MAX = 64000;

// The rows are the sensor manager's position sources at this moment, in its order.
void addLocationProviderField(const SettingsFieldBuilder &b, Translator *texts, SensorManager *sensors)
{
    auto *provider = b.make<ComboBoxField>(texts->strLocationProviderSource());
    const AbstractSensorSourceList *sources = sensors->locationSensorList();
    for (int i = 0; i < sources->count(); ++i) {
        const AbstractSensorSource *source = sources->at(i);
        provider->rows()->append(new KeyValueItem(source->name(), QVariant(int(source->pluginType()))));
    }
    SettingsFieldBuilder::selectEnumValue(provider, int(b.settings()->locationPluginType()));
    SettingsFieldBuilder::connectEnumComboBox(
        provider, b.context(),
        SettingsFieldBuilder::enumWriter<SensorConstants::SensorPluginType>(b.settings(), &S::set_locationPluginType));
    b.add(provider);
}

// The minimum distance is stored in metres and edited in whole short-distance units (feet
// with imperial units); both directions truncate.
void addMinDistanceField(const SettingsFieldBuilder &b, Translator *texts, UnitHandler *units)
{
    const int shown = int(units->convertMetersToShortDistance(b.settings()->recordingMinLocationDistance()));
    const QPointer<GlobalSettings> settings(b.settings());
    const QPointer<UnitHandler> unitGuard(units);
    b.add(b.makeIntInput(texts->strRecordingMinLocationDistance(), shown, 1, DISTANCE_MAX,
                         units->getShortDistanceString()),
          &IntInputField::valueChanged, [settings, unitGuard](int value) {
              if (settings && unitGuard)
                  settings->set_recordingMinLocationDistance(int(unitGuard->convertShortDistanceToMeters(value)));
          });
}

// The token of the position endpoint, drawn when the form opens unless the user switched it
// off: switching it on stores a new token, off empties it and keeps it off. While one is set,
// the address the sending device must request (with the token) is shown read-only, following
// the token and the port.
void addTokenFields(const SettingsFieldBuilder &b, Translator *texts, SensorManager *sensors)
{
    GlobalSettings *settings = b.settings();
    WebserverLocationSource::drawTokenUnlessCleared(settings);
    auto *required = b.make<CheckboxField>(texts->strLocationWebserverTokenRequired(),
                                           !settings->locationWebserverToken().isEmpty());
    auto *request = b.make<TextInputField>(texts->strLocationWebserverRequestTemplate(),
                                           sensors->locationWebserverRequestTemplate());
    request->update_readonly(true);
    request->update_visible(required->checked());

    const QPointer<GlobalSettings> guard(settings);
    b.add(required, &CheckboxField::checkedChanged, [guard](bool checked) {
        if (!guard)
            return;
        guard->set_locationWebserverTokenCleared(!checked);
        guard->set_locationWebserverToken(checked ? SensorManager::createLocationWebserverToken() : QString());
    });
    const QPointer<SensorManager> sensorGuard(sensors);
    const auto showRequest = [guard, sensorGuard, request]() {
        if (!guard || !sensorGuard)
            return;
        request->set_text(sensorGuard->locationWebserverRequestTemplate());
        request->update_visible(!guard->locationWebserverToken().isEmpty());
    };
    QObject::connect(settings, &GlobalSettings::locationWebserverTokenChanged, request, showRequest);
    QObject::connect(settings, &GlobalSettings::locationWebserverPortChanged, request, showRequest);
    b.add(request);
}

} // namespace

void AppManager::showSensorSettings()
{
    if (!m_globalSettings)
        return;
    Translator *texts = Translator::instance();
    UnitHandler *units = UnitHandler::instance();
    SensorManager *sensors = m_trackManager->sensorManager();

    auto *form = new GenericFieldList(this);
    SettingsFieldBuilder b(m_globalSettings, form, this);
    b.addCheckbox(texts->strHqGpsMode(), &S::hqGpsMode, &S::set_hqGpsMode);
    addLocationProviderField(b, texts, sensors);
    addMinDistanceField(b, texts, units);
    b.addIntInput(texts->strRecordingMinLocationInterval(), &S::recordingMinLocationInterval,
                  &S::set_recordingMinLocationInterval, INTERVAL_MIN_MS, INTERVAL_MAX_MS, texts->strMillisecond());
    b.addIntInput(texts->strGPSMinAccuary(), &S::gpsMinimumAccuracy, &S::set_gpsMinimumAccuracy, 1, DISTANCE_MAX,
                  QStringLiteral("m"));
    if (!m_globalSettings->isMobilePlatform())
        b.add(b.make<TextInputField>(texts->strLocationGpsComPort(), m_globalSettings->locationGpsComPort()),
              &TextInputField::textChanged, b.writer(&S::set_locationGpsComPort));
    b.addIntInput(texts->strLocationWebserverComPort(), &S::locationWebserverPort, &S::set_locationWebserverPort,
                  PORT_MIN, PORT_MAX);
    addTokenFields(b, texts, sensors);

    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this, [this]() {
        if (m_globalSettings)
            m_globalSettings->saveSettings();
    });
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this);

    // Both menu lists go with the form, however it was closed.
    MenuInfoItemList *topMenus = SettingsFieldBuilder::createSearchMenu(form, this);
    MenuInfoItemList *bottomMenus = createFieldEditBottomMenus(form, false);
    connect(form, &QObject::destroyed, topMenus, &QObject::deleteLater);
    connect(form, &QObject::destroyed, bottomMenus, &QObject::deleteLater);
    emit showFieldEdit(texts->strSensorSettings(), form, bottomMenus, topMenus, false);
}
