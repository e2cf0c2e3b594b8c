#include "online/vordanthistrackuploadservice.h"

#include <QDesktopServices>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QUrl>

#include <charconv>
#include <cmath>

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "online/onlinelogging.h"
#include "online/ownserver.h"
#include "settings/datadownloader.h"
#include "settings/networktransfer.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "ui/buttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

const QString VordanthisTrackUploadService::SERVICE_ID = QStringLiteral("vordanthis_tu");

namespace {
const QString SAMPLING_MODE_KEY = QStringLiteral("vd_sm");
const QString SAMPLING_DISTANCE_KEY = QStringLiteral("vd_sd");
const QString SAMPLING_TIME_KEY = QStringLiteral("vd_st");
const QString USER_TOKEN_KEY = QStringLiteral("vd_usertoken");

constexpr double DEFAULT_SAMPLING_DISTANCE = 200.0;
constexpr qlonglong DEFAULT_SAMPLING_TIME = 30000;
constexpr qlonglong MS_PER_SECOND = 1000;
constexpr int MIN_INTERVAL_SECONDS = 30;
constexpr int MAX_INTERVAL_SECONDS = 10000;
constexpr int MIN_DISTANCE = 10;
constexpr int MAX_DISTANCE = 100000;

// A query value with every byte outside letters, digits and "-._~" percent-encoded (UTF-8).
QByteArray queryValue(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// Six values with their commas as a point of a track usually has them.
constexpr int TYPICAL_POINT_BYTES = 56;

// Fixed-point with "." whatever the locale; "nan" and "inf" as they are. The longest double
// in fixed notation has 309 digits before the point.
void appendFixed(QByteArray &body, double value, int decimals)
{
    char text[400];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    body.append(text, int(result.ptr - text));
}

void appendInteger(QByteArray &body, qint64 value)
{
    char text[24];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    body.append(text, int(result.ptr - text));
}

int roundHalfUp(double value, int lowest, int highest)
{
    const double rounded = std::floor(value + 0.5);
    if (!(rounded >= lowest))
        return lowest;
    return rounded > highest ? highest : int(rounded);
}
} // namespace

VordanthisTrackUploadService::VordanthisTrackUploadService(AbstractManager *manager)
    : AbstractOnlineService(SERVICE_ID, manager)
{
    const QVariantMap options = getSettings();
    m_samplingMode = static_cast<SamplingMode>(options.value(SAMPLING_MODE_KEY, int(SM_Time)).toInt());
    m_samplingDistance = options.value(SAMPLING_DISTANCE_KEY, DEFAULT_SAMPLING_DISTANCE).toDouble();
    m_samplingTime = options.value(SAMPLING_TIME_KEY, DEFAULT_SAMPLING_TIME).toLongLong();
    m_userToken = options.value(USER_TOKEN_KEY).toString();
}

VordanthisTrackUploadService::~VordanthisTrackUploadService() = default;

GenericFieldList *VordanthisTrackUploadService::shareForm() const
{
    return m_form;
}

void VordanthisTrackUploadService::release()
{
    deleteLater();
}

void VordanthisTrackUploadService::uploadTrackAsync(Track *track)
{
    Translator *texts = Translator::instance();
    m_track = track;

    auto *form = new GenericFieldList(this);
    m_form = form;
    // Save (from the view) and cancel (the view's or the Close entry's) end the form once.
    const auto close = [this, form, track]() {
        disconnect(form, nullptr, this, nullptr);
        emit form->editingFinished();
        form->deleteLater();
        emit trackUploadFinished(track);
    };
    connect(form, &GenericFieldList::save, this, close);
    connect(form, &GenericFieldList::cancel, this, close);

    auto *website = new ButtonField(texts->strShowTrackWebsite());
    website->update_visible(!m_trackToken.isEmpty());
    connect(this, &VordanthisTrackUploadService::trackTokenChanged, website,
            [website](const QString &token) { website->update_visible(!token.isEmpty()); });
    connect(website, &ButtonField::clicked, this, &VordanthisTrackUploadService::showTrackWebsite);
    form->append(website);

    auto *name = new TextInputField(texts->strName(), track ? track->name() : QString());
    m_nameField = name;
    form->append(name);

    auto *method = new ComboBoxField(texts->strSamplingMethod());
    method->rows()->append(new KeyValueItem(texts->strTime(), int(SM_Time)));
    method->rows()->append(new KeyValueItem(texts->strDistance(), int(SM_Distance)));
    for (int row = 0; row < method->rows()->count(); ++row) {
        if (method->rows()->at(row)->value().toInt() == int(m_samplingMode)) {
            method->set_currentIndex(row);
            break;
        }
    }
    form->append(method);

    auto *interval = new IntInputField(texts->strInterval(),
                                       int(qBound<qlonglong>(0, m_samplingTime / MS_PER_SECOND, MAX_INTERVAL_SECONDS)));
    interval->update_minimum(MIN_INTERVAL_SECONDS);
    interval->update_maximum(MAX_INTERVAL_SECONDS);
    interval->update_appendix(QStringLiteral("s"));
    interval->update_visible(m_samplingMode == SM_Time);
    connect(interval, &IntInputField::valueChanged, this, [this](int seconds) {
        update_samplingTime(qlonglong(seconds) * MS_PER_SECOND);
        storeOption(SAMPLING_TIME_KEY, QVariant::fromValue(m_samplingTime));
    });
    form->append(interval);

    UnitHandler *units = UnitHandler::instance();
    auto *distance = new IntInputField(
        texts->strDistance(), roundHalfUp(units->convertMetersToShortDistance(m_samplingDistance), 0, MAX_DISTANCE));
    distance->update_minimum(MIN_DISTANCE);
    distance->update_maximum(MAX_DISTANCE);
    distance->update_appendix(units->getShortDistanceString());
    distance->update_visible(m_samplingMode == SM_Distance);
    connect(distance, &IntInputField::valueChanged, this, [this](int value) {
        update_samplingDistance(UnitHandler::instance()->convertShortDistanceToMeters(value));
        storeOption(SAMPLING_DISTANCE_KEY, m_samplingDistance);
    });
    form->append(distance);

    // Only now: setting the initial row above must neither store nor touch the fields.
    connect(method, &ComboBoxField::currentIndexChanged, this, [this, method, interval, distance](int index) {
        if (index < 0 || index >= method->rows()->count())
            return;
        update_samplingMode(static_cast<SamplingMode>(method->rows()->at(index)->value().toInt()));
        storeOption(SAMPLING_MODE_KEY, int(m_samplingMode));
        interval->update_visible(m_samplingMode == SM_Time);
        distance->update_visible(m_samplingMode == SM_Distance);
    });

    auto *userToken = new TextInputField(texts->strUserToken(), m_userToken);
    userToken->update_section(texts->strAdvanced());
    connect(userToken, &TextInputField::textChanged, this, [this](const QString &text) {
        update_userToken(text);
        storeOption(USER_TOKEN_KEY, m_userToken);
    });
    m_userTokenField = userToken;
    form->append(userToken);

    auto *address = new TextInputField(texts->strServerAddress(), OwnServer::storedAddress(getSettings()));
    address->update_section(texts->strAdvanced());
    connect(address, &TextInputField::textChanged, this, &VordanthisTrackUploadService::setServerAddress);
    form->append(address);

    auto *menus = new MenuInfoItemList(form);
    MenuInfoItem *upload = menus->createItem(texts->strUpload(), QString(), true, MenuInfoItem::MT_Button);
    connect(upload, &MenuInfoItem::triggered, form, [this]() { addTrack(); });
    MenuInfoItem *closeEntry = menus->createItem(texts->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(closeEntry, &MenuInfoItem::triggered, form, [form, menus]() {
        emit form->cancel();
        menus->deleteLater();
    });

    if (m_manager)
        emit m_manager->showFieldEdit(texts->strVordanthis(), form, menus, nullptr, false);
    else
        qCWarning(lcOnline) << "track sharing: no manager to show the form";
}

void VordanthisTrackUploadService::setServerAddress(const QString &address)
{
    const QVariantMap options = OwnServer::withAddress(getSettings(), address);
    setSettings(options);
    if (options.contains(USER_TOKEN_KEY))
        return;
    // The tokens belonged to the old address: the field and the service forget them too.
    if (m_userTokenField)
        m_userTokenField->set_text(QString());
    update_userToken(QString());
    update_trackToken(QString());
}

bool VordanthisTrackUploadService::hasServerAddress()
{
    if (!hostAddress().isEmpty())
        return true;
    Translator *texts = Translator::instance();
    if (m_manager) {
        emit m_manager->showMessageDialog(texts->strError(), texts->strTrackSharingAddressNotSet().arg(
                                                                 texts->strVordanthis(), texts->strServerAddress()));
    }
    return false;
}

void VordanthisTrackUploadService::addTrack()
{
    if (!hasServerAddress())
        return;
    DataDownloader *downloader = OwnServer::createDownloader(this);
    connect(downloader, &DataDownloader::canceled, this, [this, downloader]() {
        showUploadError();
        downloader->deleteLater();
    });
    connect(downloader, &DataDownloader::downloadFinished, this, [this, downloader](const QByteArray &data) {
        handleAddTrackReply(data);
        downloader->deleteLater();
    });

    const QString name = m_nameField ? m_nameField->text() : (m_track ? m_track->name() : QString());
    const QVariantMap options = getSettings();
    const QByteArray address = OwnServer::baseAddress(options).toUtf8() + "tracksharing?cmd=addTrack&usertoken="
                               + queryValue(m_userToken) + "&trackname=" + queryValue(name);
    downloader->sendGetRequest(OwnServer::accessRequest(address, options, "track sharing"));
}

void VordanthisTrackUploadService::handleAddTrackReply(const QByteArray &data)
{
    const OwnServer::TrackCreationReply reply = OwnServer::readTrackCreationReply(data);
    if (!reply.decoded) {
        showUploadError();
        return;
    }
    if (reply.refused) {
        if (m_manager)
            emit m_manager->showMessageDialog(Translator::instance()->strError(), reply.error);
        return;
    }
    const QString user = reply.user;
    const QString track = reply.track;
    if (user.isEmpty() || track.isEmpty()) {
        showUploadError();
        return;
    }
    // Through the field's change signal, which also stores the token.
    if (m_userTokenField) {
        m_userTokenField->set_text(user);
    } else if (update_userToken(user)) {
        storeOption(USER_TOKEN_KEY, m_userToken);
    }
    update_trackToken(track);
    if (m_track)
        logTrackPoints(m_track);
}

QList<TrackPoint *> VordanthisTrackUploadService::samplePoints(const QList<TrackPoint *> &points, SamplingMode mode,
                                                               double samplingDistance, qlonglong samplingTime)
{
    QList<TrackPoint *> selected;
    if (mode == SM_Distance) {
        // The sum runs across segment boundaries: a segment's first point adds 0.
        double sum = 0;
        for (TrackPoint *point : points) {
            sum += double(point->distance);
            if (sum >= samplingDistance) {
                selected.append(point);
                sum = 0;
            }
        }
        return selected;
    }
    // Starting at the epoch, so the first point of a recorded track is always due.
    qint64 lastSent = 0;
    for (TrackPoint *point : points) {
        const qint64 time = point->time.toMSecsSinceEpoch();
        if (time - lastSent >= samplingTime) {
            selected.append(point);
            lastSent = time;
        }
    }
    return selected;
}

QByteArray VordanthisTrackUploadService::pointsBody(const QList<TrackPoint *> &points, int reservePoints)
{
    // One buffer reserved for six typical values per point, written in place: a list of small
    // strings joined afterwards takes several times as long for a long track.
    QByteArray body;
    body.reserve(TYPICAL_POINT_BYTES * qMax(reservePoints, points.size()));
    for (const TrackPoint *point : points) {
        if (!body.isEmpty())
            body.append(',');
        appendFixed(body, point->latitude(), 8);
        body.append(',');
        appendFixed(body, point->longitude(), 8);
        body.append(',');
        appendFixed(body, point->altitude(), 2);
        body.append(',');
        appendInteger(body, point->heartBeats);
        body.append(',');
        appendInteger(body, point->cadence);
        body.append(',');
        appendInteger(body, point->time.toSecsSinceEpoch());
    }
    return body;
}

void VordanthisTrackUploadService::logTrackPoints(Track *track)
{
    if (!hasServerAddress())
        return;
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QList<TrackPoint *> points = track->getAllPoints();
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"points\""));
    part.setBody(pointsBody(samplePoints(points, m_samplingMode, m_samplingDistance, m_samplingTime), points.size()));
    multiPart->append(part);

    Translator *texts = Translator::instance();
    DataDownloader *downloader = OwnServer::createDownloader(this);
    downloader->update_errorMessage(texts->strTrackUploadFailed());
    downloader->update_progressMessage(texts->strUploading() + QStringLiteral("..."));
    downloader->update_showUploadProgress(true);
    downloader->update_deadlineMs(DataDownloader::UPLOAD_DEADLINE_MS);
    if (m_manager) {
        connect(downloader, &DataDownloader::showMessageDialog, m_manager, &AbstractManager::showMessageDialog);
        connect(downloader, &DataDownloader::showProgressDialog, m_manager, &AbstractManager::showProgressDialog);
    }
    connect(downloader, &DataDownloader::downloadFinished, this, [this, downloader]() {
        showTrackWebsite();
        downloader->deleteLater();
    });
    connect(downloader, &DataDownloader::downloadError, this, [](QNetworkReply::NetworkError code) {
        qCDebug(lcOnline).nospace().noquote() << "Error: " << NetworkTransfer::errorName(code);
    });
    connect(downloader, &DataDownloader::canceled, downloader, &QObject::deleteLater);

    const QByteArray address = hostAddress().toUtf8() + "tracksharing?cmd=logTrackPoints&usertoken="
                               + queryValue(m_userToken) + "&track=" + queryValue(m_trackToken);
    downloader->sendMultiPartRequest(QNetworkRequest(QUrl::fromEncoded(address, QUrl::StrictMode)), multiPart);
}

void VordanthisTrackUploadService::showTrackWebsite()
{
    if (m_trackToken.isEmpty() || !hasServerAddress())
        return;
    const QByteArray address = hostAddress().toUtf8() + "tracksharing?track=" + queryValue(m_trackToken);
    QDesktopServices::openUrl(QUrl::fromEncoded(address, QUrl::StrictMode));
}

void VordanthisTrackUploadService::showUploadError()
{
    if (m_manager)
        emit m_manager->showMessageDialog(Translator::instance()->strError(),
                                          Translator::instance()->strTrackUploadFailed());
}

void VordanthisTrackUploadService::storeOption(const QString &key, const QVariant &value)
{
    QVariantMap options = getSettings();
    options.insert(key, value);
    setSettings(options);
}

QString VordanthisTrackUploadService::hostAddress() const
{
    return OwnServer::baseAddress(getSettings());
}

// The update_ slots store a differing value and emit its change signal; they write no option.
bool VordanthisTrackUploadService::update_samplingMode(VordanthisTrackUploadService::SamplingMode samplingMode)
{
    if (m_samplingMode == samplingMode)
        return false;
    m_samplingMode = samplingMode;
    emit samplingModeChanged(m_samplingMode);
    return true;
}

bool VordanthisTrackUploadService::update_samplingDistance(double samplingDistance)
{
    if (m_samplingDistance == samplingDistance)
        return false;
    m_samplingDistance = samplingDistance;
    emit samplingDistanceChanged(m_samplingDistance);
    return true;
}

bool VordanthisTrackUploadService::update_samplingTime(qlonglong samplingTime)
{
    if (m_samplingTime == samplingTime)
        return false;
    m_samplingTime = samplingTime;
    emit samplingTimeChanged(m_samplingTime);
    return true;
}

bool VordanthisTrackUploadService::update_userToken(const QString &userToken)
{
    if (m_userToken == userToken)
        return false;
    m_userToken = userToken;
    emit userTokenChanged(m_userToken);
    return true;
}

bool VordanthisTrackUploadService::update_trackToken(const QString &trackToken)
{
    if (m_trackToken == trackToken)
        return false;
    m_trackToken = trackToken;
    emit trackTokenChanged(m_trackToken);
    return true;
}

#include "moc_vordanthistrackuploadservice.cpp"
