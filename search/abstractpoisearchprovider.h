#pragma once

#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QString>

#include "search/abstractsearchprovider.h"

class AbstractWaypoint;

/// The base of the text-search providers, which answer a search for a place with waypoints:
/// the online services and the searchable overlays. GUI thread only.
class AbstractPoiSearchProvider : public AbstractSearchProvider
{
    Q_OBJECT

public:
    AbstractPoiSearchProvider(bool isOnline, QObject *parent = nullptr);
    ~AbstractPoiSearchProvider() override;

    /// Starts a search for the text the user typed, for at most maxResults places inside
    /// boundingBox (an invalid shape: no limit). The answer comes later, or before the call
    /// returns, through searchFinished; a failed online search ends with a message instead.
    virtual void searchAsync(const QString &pattern, int maxResults, const QGeoShape &boundingBox) = 0;

signals:
    /// The answer to one search: new waypoints without a parent, which the receiver takes over.
    void searchFinished(QList<AbstractWaypoint *> waypoints);
};
