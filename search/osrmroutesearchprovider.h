#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "search/abstractonlineroutesearchprovider.h"

/// Route search with an OSRM routing server (route service, version 1): one GET whose path
/// holds the routing profile and the markers as longitude,latitude pairs; the reply's first
/// route becomes the path (polyline6 geometry). An OSRM route carries no instructions.
///
/// Options: the profile (option "rt", default "driving"); any stored profile is sent, as one
/// encoded path segment, so that a value from an imported settings file cannot change the
/// path or the query of the request. GUI thread only.
class OsrmRouteSearchProvider : public AbstractOnlineRouteSearchProvider
{
    Q_OBJECT

public:
    explicit OsrmRouteSearchProvider(QObject *parent = nullptr);
    ~OsrmRouteSearchProvider() override;

    void searchAsync(const QList<AbstractWaypoint *> &waypoints) override;
    void fillOptionFields(GenericFieldList *fields) override;

    QString routeType() const { return m_routeType; }
    /// The request for the waypoints, in route order.
    QUrl requestUrl(const QList<AbstractWaypoint *> &waypoints) const;

    /// The profiles the options form offers, in its order.
    static const QStringList ROUTE_TYPES;

protected slots:
    void processDownloadedData(QByteArray data) override;

private:
    QString m_routeType;
};
