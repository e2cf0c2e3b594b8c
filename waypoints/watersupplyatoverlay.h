#pragma once

#include <QByteArray>
#include <QGeoRectangle>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include "settings/datadownloader.h"
#include "waypoints/abstractoverlay.h"

/// The overlay of drinking-water places. It stores no places: each region request asks the
/// online drinking-water service for the places around the region and lists every place of
/// the reply that it does not hold yet (by the service's id). Places stay while they remain
/// in the region and are dropped before the next request when they left it. It cannot be
/// deleted, has no options and cannot be searched.
///
/// Life of a request: loadItemsForRegion() drops the places outside the region and sends one
/// GET through the overlay's downloader (made on the first request, reused after); isLoading()
/// is true exactly while it runs. A reply with "pois" lists the new places in one insertion
/// and emits itemsLoaded; a reply without "pois" or one that is not JSON changes nothing more
/// and emits nothing; a failure or a time-out changes nothing more and emits loadingFailed
/// with the service's host and the network error (TimeoutError for the time-out).
/// clearItems() abandons a running request
/// with its downloader (deleted later), whose reply then never reaches the overlay. Answers
/// are bounded (MAX_REPLY_BYTES). The service's address is the setting drinkingWaterUrl (none
/// by default): while it is not set or no http(s) address, a request sends nothing and emits
/// notConfigured, which says where to set it. The request address carries the key (the setting
/// drinkingWaterApiKey): it is never logged. GUI thread only.
class WaterSupplyAtOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    /// The longest reply taken from the service.
    static constexpr qint64 MAX_REPLY_BYTES = 4 * 1024 * 1024;

    explicit WaterSupplyAtOverlay(QObject *parent = nullptr);
    ~WaterSupplyAtOverlay() override;

    /// The fixed, untranslated display name of the drinking-water service.
    static QString serviceName();
    /// The value of "loc" for a rectangle: centre, bottom-left and top-right corners,
    /// latitude first, six decimals with "." whatever the locale.
    static QString locationText(const QGeoRectangle &box);
    /// The service's base address, ending in "/", from the settings' drinkingWaterUrl; empty
    /// while none is set or it is no http(s) address.
    static QString serviceAddress(const GlobalSettings *settings);
    /// The service's page about a place: "details.php" below the service's address, with the
    /// place id as the value of the query key "id" (percent-encoded, so it adds no other part);
    /// empty while the service has no address.
    static QUrl detailsUrl(const QString &placeId);

    /// The overlay's request object: null before the first request and after clearItems().
    DataDownloader *downloader() const { return m_downloader; }

public slots:
    /// The base's clear, then the running request is abandoned and the ids forgotten.
    void clearItems() override;
    /// Outside the zoom range: cleared. Otherwise drops the places outside the region and
    /// asks the service for the places around it.
    void loadItemsForRegion(const QGeoShape &region, int zoomLevel) override;
    bool hasOptions() override { return false; }
    bool isLoading() override;
    /// Forgets the place's id and takes it out of rawOverlays; a later reply may bring it back.
    void removeItem(AbstractWaypoint *item) override;
    bool isSearchable() override { return false; }
    /// The places cannot be searched: does nothing.
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &area) override;

private slots:
    void handleReply(const QByteArray &data);

private:
    QPointer<DataDownloader> m_downloader;
    QSet<QString> m_loadedIds;
    /// The error of the running request, NoError until one comes.
    QNetworkReply::NetworkError m_requestError = QNetworkReply::NoError;
};
