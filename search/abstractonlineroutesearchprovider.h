#pragma once

#include <QByteArray>
#include <QGeoPath>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "search/abstractsearchprovider.h"
#include "search/routinginstruction.h"

class AbstractWaypoint;
class DataDownloader;
class GenericFieldList;
class GlobalSettings;
class MenuInfoItemList;

/// The base of the online route-search providers: one HTTP transfer object, an identifier
/// from a process-wide counter of its own (-2, -3, ... in the order of construction, apart
/// from the counter of the text-search providers), an options map kept in the setting
/// routeSearchPluginsData under the identifier written in decimal, and the User-Agent text
/// (option "ua").
///
/// Life of a search: the route search manager calls searchAsync with the route markers; the
/// subclass builds one request with m_userAgent as its User-Agent header and calls
/// startRequest(), which opens the progress dialog and sends a GET, or a POST when there is a
/// body. A successful reply reaches processDownloadedData(), whose subclass parses it and
/// ends through finishSearch(): the progress dialog closes, searchFinished carries the path
/// (empty when no route was found) and a missing route is reported. A failed transfer
/// (network or HTTP error, time-out, an answer past maxReplyBytes) shows the downloader's
/// error message, ends the progress dialog and emits no searchFinished. A new search while one
/// is pending replaces it: the downloader follows only the newest request.
///
/// Options are applied at once: the route search manager owns and shows the options form,
/// fillOptionFields() appends the provider's fields, and each change of a field is written into
/// the setting immediately; it reaches the settings store with the next save. GUI thread only.
class AbstractOnlineRouteSearchProvider : public AbstractSearchProvider
{
    Q_OBJECT

public:
    /// The longest reply taken from a route service; a longer one fails like a lost connection.
    static constexpr qlonglong MAX_REPLY_BYTES = 32 * 1024 * 1024;

    explicit AbstractOnlineRouteSearchProvider(QObject *parent = nullptr);
    ~AbstractOnlineRouteSearchProvider() override;

    bool hasOptions() override;
    /// The route search manager builds the options form; there is nothing to show here.
    void showOptions() override;
    qlonglong getProviderId() override;

    /// Starts a route search through the waypoints in route order (only their positions are
    /// read). The answer comes later through searchFinished, or a message when it fails.
    virtual void searchAsync(const QList<AbstractWaypoint *> &waypoints) = 0;
    /// Appends the provider's option fields to a form that the caller owns and shows: the
    /// base appends "User agent"; an override calls the base first.
    virtual void fillOptionFields(GenericFieldList *fields);

    QString userAgent() const { return m_userAgent; }

signals:
    /// The answer to one search whose transfer succeeded: the route in travel order (empty
    /// when no route was found) and its instructions in route order (may be empty).
    void searchFinished(QGeoPath path, QList<RoutingInstruction> instructions);
    /// Declared for the managers that forward the dialog requests of every provider; the
    /// route providers never emit it.
    void showFieldEdit(QString title, GenericFieldList *fields, MenuInfoItemList *bottomMenus,
                       MenuInfoItemList *topMenus, bool cancelable);

protected slots:
    /// Receives the body of a successful reply.
    virtual void processDownloadedData(QByteArray data) = 0;

protected:
    /// Opens the progress dialog (cancelable) and sends the request: a GET when postData is
    /// empty, otherwise a POST of exactly postData. The request's headers are the caller's.
    void startRequest(const QNetworkRequest &request, const QByteArray &postData);
    /// The provider's options. A provider without stored options gets an empty map, and an
    /// entry with an empty value is left under its key in routeSearchPluginsData.
    QVariantMap getPluginData();
    /// Replaces the provider's options in place, without a change signal of the setting; the
    /// other providers' options stay.
    void setPluginData(const QVariantMap &data);
    /// Stores one option at once: reads the options, sets key to value and writes them back.
    void storeOption(const QString &key, const QVariant &value);

    /// Appends a combo box whose rows are `values` (label and value alike), with the row of
    /// *current selected (none when it is not offered). Choosing a row sets *current and
    /// stores it under key at once; the initial selection stores nothing.
    void appendChoiceField(GenericFieldList *fields, const QString &label, const QStringList &values, QString *current,
                           const QString &key);

    /// Tells the user that the reply could not be read ("Error", the download error text).
    void reportUnreadableReply();
    /// The end of every parsed reply: closes the progress dialog, emits searchFinished and,
    /// when the path is empty, shows "No route was found" followed on a line of its own by
    /// the service's error text when there is one.
    void finishSearch(const QGeoPath &path, const QList<RoutingInstruction> &instructions, const QString &serviceError);

    int m_providerId;
    QPointer<GlobalSettings> m_settings;
    QString m_userAgent;
    QPointer<DataDownloader> m_downloader;

private:
    QString pluginDataKey() const { return QString::number(m_providerId); }

    static int s_nextRouteProviderId;
};
