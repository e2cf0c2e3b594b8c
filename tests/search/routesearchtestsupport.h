#pragma once

#include <QCoreApplication>
#include <QGeoCoordinate>
#include <QGeoPath>
#include <QLocale>
#include <QObject>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "search/abstractonlineroutesearchprovider.h"
#include "search/routinginstruction.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"

// Everything one route provider asks of the user interface and answers, in order, with the
// last answer kept whole.
class RouteRecorder : public QObject
{
public:
    explicit RouteRecorder(AbstractOnlineRouteSearchProvider *provider)
    {
        connect(provider, &AbstractSearchProvider::showProgressDialog, this, [this](ProgressObject *progress) {
            log << QStringLiteral("progress");
            connect(progress, &ProgressObject::finished, this, [this] { log << QStringLiteral("progressFinished"); });
        });
        connect(provider, &AbstractSearchProvider::showMessageDialog, this,
                [this](const QString &title, const QString &message) { log << "message:" + title + "|" + message; });
        connect(provider, &AbstractOnlineRouteSearchProvider::searchFinished, this,
                [this](const QGeoPath &path, const QList<RoutingInstruction> &found) {
                    log << QStringLiteral("route:%1,%2").arg(path.size()).arg(found.size());
                    lastPath = path;
                    instructions = found;
                    ++ends;
                });
    }

    QStringList log;
    int ends = 0;
    QGeoPath lastPath;
    QList<RoutingInstruction> instructions;
};

// Route markers at the given positions, owned by the holder.
class Markers
{
public:
    explicit Markers(const QList<QGeoCoordinate> &positions)
    {
        for (const QGeoCoordinate &position : positions) {
            m_owned.emplace_back(std::make_unique<TrackWaypoint>());
            m_owned.back()->update_position(position);
            list << m_owned.back().get();
        }
    }

    QList<AbstractWaypoint *> list;

private:
    std::vector<std::unique_ptr<TrackWaypoint>> m_owned;
};

// The test's environment: the settings of a private home, the C locale and every online
// service on the loopback server.
inline void initRouteSearchTest(const QUrl &server)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QLocale::setDefault(QLocale::c());
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    qRegisterMetaType<QList<RoutingInstruction>>();
    OnlineServiceTable::setTestServer(server);
}

inline QVariantMap storedRouteOptions(qlonglong id)
{
    return GlobalSettings::instance()->routeSearchPluginsData().value(QString::number(id)).toMap();
}

inline QString noRouteMessage(const QString &serviceError = QString())
{
    const Translator *texts = Translator::instance();
    return "message:" + texts->strResults() + "|" + texts->strNoRouteFound()
           + (serviceError.isEmpty() ? QString() : "\n" + serviceError);
}

inline QString unreadableMessage()
{
    const Translator *texts = Translator::instance();
    return "message:" + texts->strError() + "|" + texts->strErrorDownloadingData();
}

// Creates the providers of one test in order, each reading the given options: they are
// stored under the identifier it is about to take (-2 for the first provider of the run).
template<class Provider>
class RouteProviderFactory
{
public:
    std::unique_ptr<Provider> create(const QVariantMap &options = QVariantMap())
    {
        if (!options.isEmpty())
            GlobalSettings::instance()->routeSearchPluginsDataRef().insert(QString::number(m_nextId), options);
        auto provider = std::make_unique<Provider>();
        if (provider->getProviderId() != m_nextId)
            qFatal("route provider identifiers out of step");
        --m_nextId;
        return provider;
    }

private:
    qlonglong m_nextId = -2;
};
