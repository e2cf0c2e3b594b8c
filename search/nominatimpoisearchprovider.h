#pragma once

#include <QByteArray>
#include <QGeoShape>
#include <QObject>
#include <QString>
#include <QUrl>

#include "search/abstractonlinepoisearchprovider.h"

/// The online place search "OSM Nominatim": a text search for places, addresses and points of
/// interest on a Nominatim service, answered with SearchResultWaypoint objects.
///
/// Life of a search: searchAsync sends one GET of the service's "search" endpoint with the
/// text, the result limit, the system language and, for a valid box, the box as viewbox with
/// "bounded=1". processDownloadedData() reads the JSON array of places ("display_name",
/// "lat", "lon"), closes the progress dialog and emits searchFinished; "Nothing found."
/// follows an empty answer, and an answer that is no JSON is reported as a download error
/// first. A failed transfer ends in the base (message, progress closed, no searchFinished).
///
/// The answer is bounded: at most the number of places asked for is taken, a name is cut to
/// MAX_NAME_LENGTH characters, and a place outside the globe is left out. GUI thread only.
class NominatimPoiSearchProvider : public AbstractOnlinePoiSearchProvider
{
    Q_OBJECT

public:
    /// The longest place name taken from an answer, in UTF-16 code units.
    static constexpr int MAX_NAME_LENGTH = 1000;

    explicit NominatimPoiSearchProvider(QObject *parent = nullptr);
    ~NominatimPoiSearchProvider() override;

    bool hasOptions() override { return true; }
    /// Asks for the options form: one "User agent" field and a "Close" entry.
    void showOptions() override;
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &boundingBox) override;

    /// The address of the search request: the text percent-encoded (everything but letters,
    /// digits and "-._~"), the limit, the BCP 47 name of the system locale and, when the box
    /// is valid, its bounding rectangle as viewbox (longitude and latitude of the top-left
    /// corner, then of the bottom-right one, six significant digits) followed by "bounded=1".
    static QUrl requestUrl(const QString &pattern, int maxResults, const QGeoShape &boundingBox);

protected slots:
    void processDownloadedData(QByteArray data) override;

private:
    // The limit of the search whose answer is awaited.
    int m_maxResults = 0;
};
