#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include "online/abstractonlineservice.h"

class GenericFieldList;
class TextInputField;
class TrackPoint;

/// Uploads one track to the program's own track-sharing service and opens the shared track's
/// page in the browser.
///
/// uploadTrackAsync shows the share form (a form page of the manager): a link to the track page,
/// the name to upload under, the sampling method with its interval or distance, and in the
/// section Advanced the user token and the server's address. Each press of Upload is one attempt: addTrack asks the service for a new track, whose
/// reply brings the user's and the track's tokens; logTrackPoints then sends the sampled points
/// in one multipart request, and when that has arrived the track page opens. Attempts may
/// overlap; the reply that arrives last sets trackToken, and the link and every page opened
/// afterwards refer to it. Closing the form emits trackUploadFinished, whatever the attempts
/// did; a request still running when the service is released goes with it unanswered.
///
/// Options (the map "vordanthis_tu" of onlineSharingServiceData), written one key at a time as
/// soon as a form field changes: "vd_sm" sampling mode, "vd_sd" sampling distance in metres,
/// "vd_st" sampling interval in milliseconds, "vd_usertoken" the user's token, "vd_host" the
/// service's base address (none by default: while it is not set or not usable, Upload and the
/// link say where to set it and send nothing; a new one drops the tokens and the access word,
/// OwnServer::withAddress). One more key is read only: "vd_accesstoken", the word by which the
/// service recognises the program; its default is OnlineServiceTable's. Both tokens are
/// credentials: they stay out of the settings export and
/// out of the log, and go into addresses percent-encoded. Both requests follow redirects only
/// within the server's origin, so the access word and the points reach no other host.
class VordanthisTrackUploadService : public AbstractOnlineService
{
    Q_OBJECT
    Q_PROPERTY(SamplingMode samplingMode READ samplingMode NOTIFY samplingModeChanged)
    Q_PROPERTY(double samplingDistance READ samplingDistance NOTIFY samplingDistanceChanged)
    Q_PROPERTY(qlonglong samplingTime READ samplingTime NOTIFY samplingTimeChanged)
    Q_PROPERTY(QString userToken READ userToken NOTIFY userTokenChanged)
    Q_PROPERTY(QString trackToken READ trackToken NOTIFY trackTokenChanged)

public:
    /// Which points logTrackPoints sends. A stored value outside the enumeration is kept as it
    /// is: the form then selects no method and the points are sampled by time.
    enum SamplingMode : int {
        SM_Time = 0,
        SM_Distance = 1
    };
    Q_ENUM(SamplingMode)

    static const QString SERVICE_ID;

    /// Reads the options once; trackToken starts empty.
    explicit VordanthisTrackUploadService(AbstractManager *manager);
    ~VordanthisTrackUploadService() override;

    SamplingMode samplingMode() const { return m_samplingMode; }
    double samplingDistance() const { return m_samplingDistance; }
    qlonglong samplingTime() const { return m_samplingTime; }
    QString userToken() const { return m_userToken; }
    QString trackToken() const { return m_trackToken; }

    /// The points that the sampling rule selects, in order (see logTrackPoints).
    static QList<TrackPoint *> samplePoints(const QList<TrackPoint *> &points, SamplingMode mode,
                                            double samplingDistance, qlonglong samplingTime);
    /// The body of the "points" part: six values per point (latitude and longitude with 8
    /// decimals, altitude with 2, heart beats, cadence, whole seconds since the epoch), all
    /// joined by "," with "." as the decimal point. reservePoints sizes the buffer.
    static QByteArray pointsBody(const QList<TrackPoint *> &points, int reservePoints = 0);

    /// The form built by the last uploadTrackAsync, while it is open.
    GenericFieldList *shareForm() const;

public slots:
    /// Deletes the service later, with its form and any running request.
    void release() override;
    /// Shows the share form for the track; uploading starts with its Upload entry.
    void uploadTrackAsync(Track *track) override;

    bool update_samplingMode(VordanthisTrackUploadService::SamplingMode samplingMode);
    bool update_samplingDistance(double samplingDistance);
    bool update_samplingTime(qlonglong samplingTime);
    bool update_userToken(const QString &userToken);
    bool update_trackToken(const QString &trackToken);

    /// Upload: asks the service for a new track named as the form's name field says.
    void addTrack();
    /// Stores the server address (the form's field); a new one drops the tokens.
    void setServerAddress(const QString &address);
    /// Opens the page of the current track token in the browser.
    void showTrackWebsite();

signals:
    void samplingModeChanged(VordanthisTrackUploadService::SamplingMode samplingMode);
    void samplingDistanceChanged(double samplingDistance);
    void samplingTimeChanged(qlonglong samplingTime);
    void userTokenChanged(QString userToken);
    void trackTokenChanged(QString trackToken);

private:
    /// Whether the service has an address; if not, says where to set it.
    bool hasServerAddress();
    void handleAddTrackReply(const QByteArray &data);
    void logTrackPoints(Track *track);
    void showUploadError();
    /// Reads the whole option map, sets one key and stores the map again.
    void storeOption(const QString &key, const QVariant &value);
    /// The service's base address, ending in "/"; empty while none is set.
    QString hostAddress() const;

    SamplingMode m_samplingMode = SM_Time;
    double m_samplingDistance = 200.0;
    qlonglong m_samplingTime = 30000;
    QString m_userToken;
    QString m_trackToken;

    QPointer<Track> m_track;
    QPointer<GenericFieldList> m_form;
    QPointer<TextInputField> m_nameField;
    QPointer<TextInputField> m_userTokenField;
};
