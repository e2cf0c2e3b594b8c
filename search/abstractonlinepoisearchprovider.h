#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "search/abstractpoisearchprovider.h"

class DataDownloader;
class GenericFieldList;
class GlobalSettings;
class MenuInfoItemList;

/// The base of the online text-search providers: one HTTP transfer object, an identifier from
/// a process-wide counter (-2, -3, ... in the order of construction, never reused), an options
/// map kept in the setting poiSearchPluginsData under the identifier written in decimal, and
/// the User-Agent text (option "ua") with its options form.
///
/// Life of a search: the subclass's searchAsync builds a request with m_userAgent as its
/// User-Agent header and calls startRequest(), which opens the progress dialog and sends a
/// GET. A successful reply reaches processDownloadedData(), which parses it, calls
/// hideProgress() and emits searchFinished. A failed transfer (network or HTTP error, time-out)
/// shows the downloader's error message, ends the progress dialog and emits no searchFinished.
/// A transfer ends as failed after TIMEOUT_MS without data, DEADLINE_MS after its start and
/// once the reply grows past MAX_REPLY_BYTES.
///
/// Options are applied at once: every change of the "User agent" field updates the provider
/// and the setting; the setting reaches the settings store with the next save. GUI thread only.
class AbstractOnlinePoiSearchProvider : public AbstractPoiSearchProvider
{
    Q_OBJECT

public:
    /// The longest reply taken from a place search service.
    static constexpr qlonglong MAX_REPLY_BYTES = 2 * 1024 * 1024;
    /// How long a transfer may go without data before it fails, in milliseconds.
    static constexpr int TIMEOUT_MS = 10000;
    /// How long a transfer may take in all, in milliseconds: someone waits for the results.
    static constexpr int DEADLINE_MS = 30000;

    explicit AbstractOnlinePoiSearchProvider(QObject *parent = nullptr);
    ~AbstractOnlinePoiSearchProvider() override;

    qlonglong getProviderId() override;

signals:
    void showFieldEdit(QString title, GenericFieldList *fields, MenuInfoItemList *bottomMenus,
                       MenuInfoItemList *topMenus, bool cancelable);

protected slots:
    /// Receives the body of a successful reply.
    virtual void processDownloadedData(QByteArray data) = 0;

protected:
    /// Opens the progress dialog (cancelable) and sends the request as a GET.
    void startRequest(const QNetworkRequest &request);
    /// The provider's options; an empty map when none are stored.
    QVariantMap getPluginData() const;
    /// Replaces the provider's options in place, without a change signal of the setting; the
    /// other providers' options stay.
    void setPluginData(const QVariantMap &data);

    /// The options form, a child of the provider: one "User agent" field. Saving or
    /// cancelling it ends the form and deletes it later.
    GenericFieldList *createOptionFields();
    /// The options page's bottom menu, a child of the provider: "Close" saves the form. It is
    /// deleted later when used, and in any case when the form goes.
    MenuInfoItemList *createOptionMenus(GenericFieldList *fields);

    int m_providerId;
    QPointer<GlobalSettings> m_settings;
    QString m_userAgent;
    QPointer<DataDownloader> m_downloader;

private:
    QString pluginDataKey() const { return QString::number(m_providerId); }

    static int s_nextProviderId;
};
