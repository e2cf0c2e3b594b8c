// The Wi-Fi uploader dialog of AppManager: an information line, the address line, the port
// and the start-stop button of an uploader that belongs to the form. Built anew at every
// opening (showWifiUploaderDialog) and handed to QML with showFieldEditDialog.
//
// Lifecycle: the uploader is a child of the form and is deleted (deferred) with it when the
// form is saved or cancelled; destroying a running uploader stops its server. Its signals
// reach the fields through direct connections with the uploader as context, so the labels
// change within startListening() and stopListening().

#include <QPointer>

#include "app/appmanager.h"
#include "app/settingsfieldbuilder.h"
#include "online/wifiuploader.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/translator.h"

namespace {

constexpr int UPLOADER_PORT_MIN = 1;
constexpr int UPLOADER_PORT_MAX = 64000;

// The address line: the text "Address" and the uploader's status ("-" before the first start).
QString addressLine(const QString &addressText, const QString &status)
{
    return QStringLiteral("%1: %2").arg(addressText, status);
}

} // namespace

void AppManager::showWifiUploaderDialog()
{
    if (!m_globalSettings)
        return;
    Translator *texts = Translator::instance();
    const QString addressText = texts->strAddress();
    const QString startText = texts->strStart();
    const QString stopText = texts->strStop();

    auto *form = new GenericFieldList(this);
    SettingsFieldBuilder b(m_globalSettings, form, this);
    b.add(b.make<InfoTextField>(texts->strFP_WifiUploadInfo()));
    auto *address =
        b.add(b.make<GenericField>(addressLine(addressText, QStringLiteral("-")), GenericField::FT_Generic));
    // The uploader reads the port when it starts: a change while it runs counts from the next start.
    b.addIntInput(texts->strPort(), &GlobalSettings::wifiServerPort, &GlobalSettings::set_wifiServerPort,
                  UPLOADER_PORT_MIN, UPLOADER_PORT_MAX);

    auto *button = b.make<ButtonField>(startText);
    auto *uploader = new WifiUploader(form);
    connect(button, &ButtonField::clicked, uploader, [uploader]() {
        if (uploader->serverState() == WifiUploader::ST_Idle)
            uploader->startListening();
        else
            uploader->stopListening();
    });
    b.add(button);

    const QPointer<GenericField> addressGuard(address);
    const QPointer<ButtonField> buttonGuard(button);
    connect(
        uploader, &WifiUploader::serverStateChanged, uploader,
        [buttonGuard, startText, stopText](WifiUploader::ServerState state) {
            if (buttonGuard)
                buttonGuard->update_label(state == WifiUploader::ST_Idle ? startText : stopText);
        },
        Qt::DirectConnection);
    connect(
        uploader, &WifiUploader::statusStringChanged, uploader,
        [addressGuard, addressText](const QString &status) {
            if (addressGuard)
                addressGuard->update_label(addressLine(addressText, status));
        },
        Qt::DirectConnection);

    const QPointer<WifiUploader> uploaderGuard(uploader);
    const auto deleteUploader = [uploaderGuard]() {
        if (uploaderGuard)
            uploaderGuard->deleteLater();
    };
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this, deleteUploader);
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this, deleteUploader);
    emit showFieldEditDialog(texts->strWifiUploader(), form, false);
}
