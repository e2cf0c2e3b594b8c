#include "online/vordanthislivetrackingservice.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/textinputobject.h"
#include "online/onlinelogging.h"
#include "online/ownserver.h"
#include "settings/datadownloader.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {
const QString USER_TOKEN_KEY = QStringLiteral("vd_usertoken");
const QString TRACK_TOKEN_KEY = QStringLiteral("vd_tracktoken");
const QString TRACK_NAME_KEY = QStringLiteral("vd_trackname");

const QString DEFAULT_TRACK_NAME = QStringLiteral("Track");

const QString SENDING_TEMPLATE = QStringLiteral("livetracking?cmd=logTrackPoint&usertoken=%1&track=%2"
                                                "&lat={lat}&lon={lon}&alt={alt}&cad={cad}&hf={hf}&pt={pt}&st={st}");
const char ADD_TRACK_QUERY[] = "livetracking?cmd=addTrack&usertoken=";
const char TRACK_PAGE_QUERY[] = "livetracking?track=";
} // namespace

VordanthisLiveTrackingService::VordanthisLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent)
    : AbstractLiveTrackingService(processor, false, true, takeNextProviderId(), parent)
{
    update_name(QStringLiteral("Vordanthis Tracking Service"));
    const QVariantMap settings = getSettings();
    m_userToken = settings.value(USER_TOKEN_KEY).toString();
    m_trackToken = settings.value(TRACK_TOKEN_KEY).toString();
    m_trackName = settings.value(TRACK_NAME_KEY, DEFAULT_TRACK_NAME).toString();
}

VordanthisLiveTrackingService::~VordanthisLiveTrackingService() = default;

QString VordanthisLiveTrackingService::hostAddress()
{
    return OwnServer::baseAddress(getSettings());
}

QString VordanthisLiveTrackingService::sendingAddress()
{
    return hostAddress();
}

QString VordanthisLiveTrackingService::trackPageAddress()
{
    return QString::fromLatin1(hostAddress().toUtf8() + TRACK_PAGE_QUERY + QUrl::toPercentEncoding(m_trackToken));
}

void VordanthisLiveTrackingService::setTrackCreationTimeoutMs(int timeoutMs)
{
    m_trackCreationTimeoutMs = timeoutMs;
}

void VordanthisLiveTrackingService::showSettingsDialog(GenericFieldList *fields)
{
    if (!fields)
        return;
    AbstractLiveTrackingService::showSettingsDialog(fields);
    Translator *texts = Translator::instance();

    auto *address = new TextInputField(texts->strServerAddress(), OwnServer::storedAddress(getSettings()));
    connect(address, &TextInputField::textChanged, this, &VordanthisLiveTrackingService::setServerAddress);
    fields->append(address);

    auto *name = new HeaderFooterTextField(texts->strTrackName(), m_trackName);
    connect(this, &VordanthisLiveTrackingService::trackNameChanged, name, &HeaderFooterTextField::update_footer);
    fields->append(name);

    auto *newTrack = new ButtonField(texts->strNewTrack());
    fields->append(newTrack);

    auto *website = new ButtonField(texts->strShowTrackWebsite());
    connect(website, &ButtonField::clicked, this, &VordanthisLiveTrackingService::openTrackPage);
    fields->append(website);

    auto *info = new InfoTextField(texts->strAdvancedVordanthisLiveTrackingInfo());
    info->update_section(texts->strAdvanced());
    fields->append(info);

    TextInputField *userToken = appendStoredTextField(
        fields, texts->strUserToken(), m_userToken, USER_TOKEN_KEY,
        [this](const QString &text) { return update_userToken(text); }, true);
    userToken->update_section(texts->strAdvanced());
    TextInputField *trackToken = appendStoredTextField(
        fields, texts->strTrackToken(), m_trackToken, TRACK_TOKEN_KEY,
        [this](const QString &text) { return update_trackToken(text); }, true);
    trackToken->update_section(texts->strAdvanced());

    // Last, once both token fields exist: a reply reaches them while this form is open.
    m_userTokenField = userToken;
    m_trackTokenField = trackToken;
    connect(newTrack, &ButtonField::clicked, this, &VordanthisLiveTrackingService::showNewTrackDialog);
}

void VordanthisLiveTrackingService::sendPositionAsync(TrackPoint *point)
{
    const QString address = hostAddress();
    if (address.isEmpty()) {
        qCDebug(lcOnline) << "live tracking: no server address, the position is not sent";
        return;
    }
    sendPositionRequest(address + SENDING_TEMPLATE, m_userToken, m_trackToken, point);
}

void VordanthisLiveTrackingService::setServerAddress(const QString &address)
{
    const QVariantMap options = OwnServer::withAddress(getSettings(), address);
    setSettings(options);
    // The tokens belonged to the old address: the fields and the service forget them too.
    if (!options.contains(USER_TOKEN_KEY) && !options.contains(TRACK_TOKEN_KEY))
        applyTokens(QString(), QString());
}

QString VordanthisLiveTrackingService::missingAddressText()
{
    Translator *texts = Translator::instance();
    return texts->strOwnServerAddressNotSet().arg(name(), texts->strServerAddress());
}

bool VordanthisLiveTrackingService::hasServerAddress()
{
    if (!hostAddress().isEmpty())
        return true;
    emit showMessageDialog(Translator::instance()->strError(), missingAddressText());
    return false;
}

void VordanthisLiveTrackingService::showNewTrackDialog()
{
    if (!hasServerAddress())
        return;
    Translator *texts = Translator::instance();
    auto *input = new TextInputObject(texts->strNewTrack(), texts->strTrackName() + QLatin1Char(':'), this);
    input->update_inputText(m_trackName);
    connect(input, &TextInputObject::finished, this, [this, input](QuestionObject::Result result, const QString &text) {
        if (result == QuestionObject::R_Ok) {
            // Taken unchanged, also when empty, and stored before the server answers.
            update_trackName(text);
            storeSetting(TRACK_NAME_KEY, m_trackName);
            addTrack(text);
        }
        input->deleteLater();
    });
    emit showTextInputDialog(input);
}

void VordanthisLiveTrackingService::addTrack(const QString &name)
{
    if (!hasServerAddress())
        return;
    // The access word must reach no other host: redirects stay within the server.
    DataDownloader *downloader = OwnServer::createDownloader(this);
    downloader->update_timeoutMs(m_trackCreationTimeoutMs);
    connect(downloader, &DataDownloader::canceled, this, [this, downloader]() {
        showDownloadError();
        downloader->deleteLater();
    });
    connect(downloader, &DataDownloader::downloadFinished, this, [this, downloader, name](const QByteArray &data) {
        handleTrackCreationReply(data, name);
        downloader->deleteLater();
    });

    const QVariantMap settings = getSettings();
    const QByteArray address = OwnServer::baseAddress(settings).toUtf8() + ADD_TRACK_QUERY
                               + QUrl::toPercentEncoding(m_userToken) + "&trackname=" + QUrl::toPercentEncoding(name);
    downloader->sendGetRequest(OwnServer::accessRequest(address, settings, "live tracking"));
}

void VordanthisLiveTrackingService::handleTrackCreationReply(const QByteArray &data, const QString &name)
{
    const OwnServer::TrackCreationReply reply = OwnServer::readTrackCreationReply(data);
    if (!reply.decoded) {
        showDownloadError();
        return;
    }
    if (reply.refused) {
        emit showMessageDialog(Translator::instance()->strError(), reply.error);
        return;
    }
    // Both members must be there; one that is no text gives an empty token.
    if (!reply.hasTokens) {
        showDownloadError();
        return;
    }
    if (reply.user.size() > MAX_TOKEN_LENGTH || reply.track.size() > MAX_TOKEN_LENGTH) {
        qCWarning(lcOnline) << "live tracking: a token of the new track is longer than" << MAX_TOKEN_LENGTH
                            << "characters";
        showDownloadError();
        return;
    }
    applyTokens(reply.user, reply.track);
    update_trackName(name);
    storeSetting(TRACK_NAME_KEY, m_trackName);
}

void VordanthisLiveTrackingService::applyTokens(const QString &user, const QString &track)
{
    if (m_userTokenField)
        m_userTokenField->set_text(user);
    if (m_trackTokenField)
        m_trackTokenField->set_text(track);
    update_userToken(user);
    update_trackToken(track);
    storeSetting(USER_TOKEN_KEY, m_userToken);
    storeSetting(TRACK_TOKEN_KEY, m_trackToken);
}

void VordanthisLiveTrackingService::openTrackPage()
{
    if (!hasServerAddress())
        return;
    QDesktopServices::openUrl(QUrl::fromEncoded(trackPageAddress().toLatin1(), QUrl::StrictMode));
}

void VordanthisLiveTrackingService::showDownloadError()
{
    Translator *texts = Translator::instance();
    emit showMessageDialog(texts->strError(), texts->strErrorDownloadingData());
}

void VordanthisLiveTrackingService::pollPositionsAsync()
{
    qCWarning(lcOnline) << "VordanthisLiveTrackingService does not support polling";
}

void VordanthisLiveTrackingService::processPolledPositionsData(QByteArray)
{
    qCWarning(lcOnline) << "VordanthisLiveTrackingService does not support polling";
}

bool VordanthisLiveTrackingService::update_userToken(const QString &userToken)
{
    if (m_userToken == userToken)
        return false;
    m_userToken = userToken;
    emit userTokenChanged(m_userToken);
    return true;
}

bool VordanthisLiveTrackingService::update_trackToken(const QString &trackToken)
{
    if (m_trackToken == trackToken)
        return false;
    m_trackToken = trackToken;
    emit trackTokenChanged(m_trackToken);
    return true;
}

bool VordanthisLiveTrackingService::update_trackName(const QString &trackName)
{
    if (m_trackName == trackName)
        return false;
    m_trackName = trackName;
    emit trackNameChanged(m_trackName);
    return true;
}

#include "moc_vordanthislivetrackingservice.cpp"
