#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "search/abstractonlineroutesearchprovider.h"

class GenericFieldList;

/// Route search with the MapQuest directions service, version 2: one form-encoded POST of the
/// points ("from", then one "to" per further point) with the routing options and the API key
/// in the query; the reply's shape becomes the path and each manoeuvre one instruction.
///
/// Options (each stored at once by the options form): "key" (the user's API key; empty sends
/// the setting mapQuestDefaultApiKey), "rt", "avoids", "disallows", "prefers", "crf", "rgs"
/// and "optimized". Every option value is percent-encoded into the query, so that a value
/// from an imported settings file cannot add or replace request parameters. The key is never
/// logged.
///
/// Distances: the request asks for miles when the unit system is imperial, else kilometres;
/// the reply's distances are converted to metres with the unit of the request that was sent,
/// whatever the unit system is when the reply arrives. GUI thread only.
class MapQuestRouteSearchProvider : public AbstractOnlineRouteSearchProvider
{
    Q_OBJECT

public:
    explicit MapQuestRouteSearchProvider(QObject *parent = nullptr);
    ~MapQuestRouteSearchProvider() override;

    void searchAsync(const QList<AbstractWaypoint *> &waypoints) override;
    void fillOptionFields(GenericFieldList *fields) override;

    /// The locale the service is asked to answer in: the default locale when the service
    /// offers it, else the first offered locale of the preferred language, else "en_US".
    QString getLocale() const;

    /// The request address for the current options and unit system.
    QUrl requestUrl() const;
    /// The form body for the waypoints, in route order.
    static QByteArray requestBody(const QList<AbstractWaypoint *> &waypoints);

    QString apiKey() const { return m_apiKey; }
    QString routeType() const { return m_routeType; }
    QStringList avoids() const { return m_avoids; }
    QStringList disallows() const { return m_disallows; }
    QStringList prefers() const { return m_prefers; }
    double cyclingRoadFactor() const { return m_cyclingRoadFactor; }
    QString roadGradeStrategy() const { return m_roadGradeStrategy; }
    bool optimized() const { return m_optimized; }

    static const QStringList ROUTE_TYPES;
    static const QStringList ROAD_GRADE_STRATEGIES;
    /// The road features that can be avoided or disallowed.
    static const QStringList ROAD_FEATURES;
    static const QStringList PREFERRED_FEATURES;
    static const QStringList LOCALES;

protected slots:
    void processDownloadedData(QByteArray data) override;

protected:
    /// Appends one check box for `value`, ticked when *list holds it. Ticking adds the value
    /// once; unticking removes every occurrence; either way the whole list is stored under key.
    void addListCheckbox(GenericFieldList *fields, const QString &label, QStringList *list, const QString &value,
                         const QString &key);

private:
    bool isImperial() const;
    void appendFeatureChecks(GenericFieldList *fields, const QString &heading, const QStringList &features,
                             QStringList *list, const QString &key);

    QString m_apiKey;
    QString m_routeType;
    QStringList m_avoids;
    QStringList m_disallows;
    QStringList m_prefers;
    double m_cyclingRoadFactor = 1.0;
    QString m_roadGradeStrategy;
    bool m_optimized = false;
    // The unit of the last request sent: miles (true) or kilometres.
    bool m_requestInMiles = false;
};
