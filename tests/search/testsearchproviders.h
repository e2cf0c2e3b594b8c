#pragma once

#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include "app/progressobject.h"
#include "search/abstractonlinepoisearchprovider.h"
#include "search/abstractpoisearchprovider.h"
#include "settings/datadownloader.h"
#include "ui/genericfieldlist.h"
#include "waypoints/trackwaypoint.h"

// An offline provider named at construction: it answers every search at once with nothing
// and opens its progress dialogs on request.
class TestOfflineProvider : public AbstractPoiSearchProvider
{
    Q_OBJECT

public:
    explicit TestOfflineProvider(const QString &name = QString(), QObject *parent = nullptr)
        : AbstractPoiSearchProvider(false, parent)
    {
        update_name(name);
    }

    bool hasOptions() override { return false; }
    void showOptions() override {}
    qlonglong getProviderId() override { return 7; }
    void searchAsync(const QString &, int, const QGeoShape &) override { emit searchFinished({}); }

    using AbstractSearchProvider::hideProgress;
    using AbstractSearchProvider::showProgress;
    ProgressObject *progress() const { return m_progress; }
};

// An online provider as a real service builds one on the base: a GET of <base>/search with
// the pattern and the result count in the query and its agent text as User-Agent; every line
// of a reply becomes a result named by it.
class TestOnlineProvider : public AbstractOnlinePoiSearchProvider
{
    Q_OBJECT

public:
    explicit TestOnlineProvider(const QUrl &base = QUrl(), QObject *parent = nullptr)
        : AbstractOnlinePoiSearchProvider(parent)
        , m_base(base)
    {
        update_name(QStringLiteral("Test service"));
    }

    bool hasOptions() override { return true; }
    void showOptions() override
    {
        GenericFieldList *fields = createOptionFields();
        emit showFieldEdit(name(), fields, createOptionMenus(fields), nullptr, false);
    }

    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &) override
    {
        QUrl url = m_base.resolved(QUrl(QStringLiteral("search")));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("q"), pattern);
        query.addQueryItem(QStringLiteral("limit"), QString::number(maxResults));
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", m_userAgent.toUtf8());
        lastRequest = request;
        startRequest(request);
    }

    QString userAgent() const { return m_userAgent; }
    DataDownloader *downloader() const { return m_downloader; }
    ProgressObject *progress() const { return m_progress; }
    using AbstractOnlinePoiSearchProvider::getPluginData;

    QNetworkRequest lastRequest;

protected:
    void processDownloadedData(QByteArray data) override
    {
        QList<AbstractWaypoint *> results;
        for (const QByteArray &line : data.split('\n')) {
            if (line.isEmpty())
                continue;
            auto *waypoint = new TrackWaypoint();
            waypoint->update_name(QString::fromUtf8(line));
            results << waypoint;
        }
        hideProgress();
        emit searchFinished(results);
    }

private:
    QUrl m_base;
};
