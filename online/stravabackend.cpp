#include "online/stravabackend.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "online/oauth2service.h"
#include "online/onlinelogging.h"
#include "settings/onlineservicetable.h"
#include "tracks/track.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

const QString StravaBackend::SERVICE_ID = QStringLiteral("strava");

QPointer<StravaBackend> StravaBackend::s_instance;
int StravaBackend::s_useCount = 0;

namespace {
const QString ACCESS_TOKEN_KEY = QStringLiteral("access_token");
const QString CLIENT_ID_KEY = QStringLiteral("client_id");
const QString CLIENT_SECRET_KEY = QStringLiteral("client_secret");
const QString HOST_KEY = QStringLiteral("host");

const QString AUTHORIZE_PATH = QStringLiteral("oauth/authorize");
const QString TOKEN_PATH = QStringLiteral("oauth/token");
const QString UPLOAD_PATH = QStringLiteral("api/v3/uploads");
const QStringList SCOPES = {QStringLiteral("write"), QStringLiteral("view_private")};

// The longest error text of the service that a message shows.
constexpr int MAX_ERROR_LENGTH = 500;

// The file part's name: the track's name, without the folder separators that would cut it.
QString uploadFileName(const QString &trackName)
{
    QString name = trackName;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("track") : name;
}
} // namespace

StravaBackend::StravaBackend(QObject *parent)
    : AbstractOnlineService(SERVICE_ID, qobject_cast<AbstractManager *>(parent))
    , m_oauth2(new OAuth2Service(this))
{
    if (!m_manager) {
        setParent(parent);
        qCWarning(lcOnline) << "activity upload: no manager for the dialogs";
    }
    connect(m_oauth2, &OAuth2Service::showMessageDialog, this, [this](const QString &title, const QString &message) {
        if (m_oauth2->isAuthorizing())
            m_authorizationMessageShown = true;
        if (m_manager)
            emit m_manager->showMessageDialog(title, message);
    });
    if (m_manager)
        connect(m_oauth2, &OAuth2Service::showProgressDialog, m_manager, &AbstractManager::showProgressDialog);
    connect(m_oauth2, &OAuth2Service::authenticationFinished, this,
            [this](const QByteArray &, const QString &token) { handleAuthentication(token); });
}

StravaBackend::~StravaBackend() = default;

StravaBackend *StravaBackend::instance(QObject *parent)
{
    if (!s_instance) {
        s_instance = new StravaBackend(parent);
        s_useCount = 0;
    }
    ++s_useCount;
    return s_instance;
}

GenericFieldList *StravaBackend::optionsForm() const
{
    return m_optionsForm;
}

int StravaBackend::useCount()
{
    return s_instance ? s_useCount : 0;
}

void StravaBackend::release()
{
    if (s_instance != this)
        return;
    if (s_useCount > 0)
        --s_useCount;
    if (s_useCount > 0)
        return;
    // The next instance() makes a new object, while this one waits for its deletion.
    s_instance.clear();
    deleteLater();
}

void StravaBackend::uploadTrackAsync(Track *track)
{
    Upload upload;
    upload.track = track;
    upload.key = track;
    if (!track) {
        qCWarning(lcOnline) << "activity upload: no track";
        QTimer::singleShot(0, this, [this, upload]() { finish(upload); });
        return;
    }
    proceed(upload);
}

void StravaBackend::proceed(const Upload &upload)
{
    const QVariantMap options = getSettings();
    configureClient(options);
    if (!m_oauth2->isAuthorized()) {
        const QString stored = options.value(ACCESS_TOKEN_KEY).toString();
        if (stored.size() <= OAuth2Service::MAX_TOKEN_LENGTH && OnlineServiceTable::isUsableHeaderValue(stored))
            m_oauth2->update_accessToken(stored);
    }
    if (m_oauth2->isAuthorized()) {
        send(upload);
        return;
    }
    if (options.value(CLIENT_ID_KEY).toString().isEmpty() || options.value(CLIENT_SECRET_KEY).toString().isEmpty()) {
        showOptionsForm(upload);
        return;
    }
    m_waitingForToken.append(upload);
    if (m_oauth2->isAuthorizing())
        return;
    m_authorizationMessageShown = false;
    m_oauth2->startAuthorization(hostAddress(options) + AUTHORIZE_PATH,
                                 {{QStringLiteral("response_type"), QStringLiteral("code")}});
}

void StravaBackend::configureClient(const QVariantMap &options)
{
    m_oauth2->setClientId(options.value(CLIENT_ID_KEY).toString());
    m_oauth2->setClientSecret(options.value(CLIENT_SECRET_KEY).toString());
    m_oauth2->setScopes(SCOPES);
    m_oauth2->setTokenUrl(hostAddress(options) + TOKEN_PATH);
}

void StravaBackend::handleAuthentication(const QString &token)
{
    const QList<Upload> waiting = m_waitingForToken;
    m_waitingForToken.clear();
    if (token.isEmpty()) {
        m_oauth2->update_accessToken(QString());
        // Refused consent, a time-out or a reply without a token tell the user nothing yet.
        if (!m_authorizationMessageShown)
            showError(Translator::instance()->strTrackUploadFailed());
        for (const Upload &upload : waiting)
            finish(upload);
        return;
    }
    storeOption(ACCESS_TOKEN_KEY, token);
    for (const Upload &upload : waiting)
        send(upload);
}

void StravaBackend::send(Upload upload)
{
    if (!upload.track) {
        qCWarning(lcOnline) << "activity upload: the track went away before its upload";
        finish(upload);
        return;
    }
    const QVariantMap options = getSettings();
    upload.token = m_oauth2->accessToken();
    const QString name = upload.track->name();
    const QVariantMap formFields = {{QStringLiteral("data_type"), QStringLiteral("gpx")},
                                    {QStringLiteral("name"), name}};
    MultipartFileEntry file;
    file.name = QStringLiteral("file");
    file.filePath = uploadFileName(name);
    file.device = writeTrackAsGpx(upload.track, QStringLiteral("gpx"));
    m_oauth2->setPostErrorMessage(Translator::instance()->strTrackUploadFailed());
    m_oauth2->postMultipartAuthorized(hostAddress(options) + UPLOAD_PATH,
                                      [this, upload](const QByteArray &data, QNetworkReply::NetworkError error) {
                                          handleUploadReply(upload, data, error);
                                      },
                                      formFields, QVariantMap(), {file});
}

void StravaBackend::handleUploadReply(Upload upload, const QByteArray &data, QNetworkReply::NetworkError error)
{
    Translator *texts = Translator::instance();
    if (error == QNetworkReply::NoError) {
        const QJsonDocument document = QJsonDocument::fromJson(data);
        const QString refusal = document.object().value(QLatin1String("error")).toVariant().toString();
        if (!refusal.isEmpty()) {
            showError(refusal.left(MAX_ERROR_LENGTH));
        } else if (m_manager) {
            emit m_manager->showToast(texts->strSuccess(), false);
        }
        finish(upload);
        return;
    }
    if (error == QNetworkReply::AuthenticationRequiredError) {
        if (!upload.retried) {
            // Forgotten unless another upload has brought a new one meanwhile.
            upload.retried = true;
            if (m_oauth2->accessToken() == upload.token) {
                m_oauth2->update_accessToken(QString());
                storeOption(ACCESS_TOKEN_KEY, QVariant());
            }
            proceed(upload);
            return;
        }
        // The client leaves a refusal's message to its caller.
        showError(texts->strTrackUploadFailed());
    }
    finish(upload);
}

void StravaBackend::showOptionsForm(const Upload &upload)
{
    m_waitingForForm.append(upload);
    if (m_optionsForm)
        return;
    if (!m_manager) {
        qCWarning(lcOnline) << "activity upload: not configured, and no manager to ask";
        const QList<Upload> waiting = m_waitingForForm;
        m_waitingForForm.clear();
        for (const Upload &waitingUpload : waiting)
            QTimer::singleShot(0, this, [this, waitingUpload]() { finish(waitingUpload); });
        return;
    }

    Translator *texts = Translator::instance();
    const QVariantMap options = getSettings();
    auto *form = new GenericFieldList(this);
    m_optionsForm = form;
    form->append(new InfoTextField(texts->strActivityUploadNotConfigured()));
    const auto addField = [this, form, &options](const QString &label, const QString &key, const QString &text,
                                                 bool passwordEcho) {
        auto *field = new TextInputField(label, text);
        field->update_passwordEcho(passwordEcho);
        connect(field, &TextInputField::textChanged, this,
                [this, key](const QString &value) { storeOption(key, value); });
        form->append(field);
    };
    addField(texts->strClientId(), CLIENT_ID_KEY, options.value(CLIENT_ID_KEY).toString(), false);
    addField(texts->strClientSecret(), CLIENT_SECRET_KEY, options.value(CLIENT_SECRET_KEY).toString(), true);
    addField(texts->strMapUrl(), HOST_KEY, hostAddress(options), false);

    // OK ends the form once; every upload that waited for it ends with it.
    const auto close = [this, form]() {
        disconnect(form, nullptr, this, nullptr);
        emit form->editingFinished();
        form->deleteLater();
        const QList<Upload> waiting = m_waitingForForm;
        m_waitingForForm.clear();
        for (const Upload &waitingUpload : waiting)
            finish(waitingUpload);
    };
    connect(form, &GenericFieldList::save, this, close);
    connect(form, &GenericFieldList::cancel, this, close);
    emit m_manager->showFieldEditDialog(texts->strStrava(), form, false);
}

void StravaBackend::finish(const Upload &upload)
{
    emit trackUploadFinished(upload.key);
}

void StravaBackend::storeOption(const QString &key, const QVariant &value)
{
    QVariantMap options = getSettings();
    if (value.isValid())
        options.insert(key, value);
    else
        options.remove(key);
    setSettings(options);
}

QString StravaBackend::hostAddress(const QVariantMap &options) const
{
    // Plain http only to this machine: the secret and the token never travel in the clear.
    return OnlineServiceTable::storedAddress(options.value(HOST_KEY).toString(),
                                             OnlineServiceTable::address(OnlineServiceTable::OS_Strava),
                                             OnlineServiceTable::PH_LoopbackOnly);
}

void StravaBackend::showError(const QString &message)
{
    if (m_manager)
        emit m_manager->showMessageDialog(Translator::instance()->strError(), message);
}

#include "moc_stravabackend.cpp"
