#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

#include "app/progressobject.h"
#include "search/abstractpoisearchprovider.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypoint.h"

// Everything one place search provider asks of the user interface and answers, in order:
// "progress:<title>|<message>|cancelable" (or "|fixed"), "progressFinished",
// "message:<title>|<text>" and "results:<names joined by commas>". It takes over the answered
// waypoints and keeps those of the last answer.
class PoiSearchRecorder : public QObject
{
public:
    explicit PoiSearchRecorder(AbstractPoiSearchProvider *provider)
    {
        connect(provider, &AbstractSearchProvider::showProgressDialog, this, [this](ProgressObject *progress) {
            log << QStringLiteral("progress:%1|%2|%3")
                       .arg(progress->title(), progress->message(), progress->cancelable() ? "cancelable" : "fixed");
            connect(progress, &ProgressObject::finished, this, [this] { log << QStringLiteral("progressFinished"); });
        });
        connect(provider, &AbstractSearchProvider::showMessageDialog, this,
                [this](const QString &title, const QString &message) { log << "message:" + title + "|" + message; });
        connect(provider, &AbstractPoiSearchProvider::searchFinished, this,
                [this](const QList<AbstractWaypoint *> &found) {
                    QStringList names;
                    for (AbstractWaypoint *waypoint : found) {
                        names << waypoint->name();
                        QVERIFY(!waypoint->parent());
                        waypoint->setParent(this);
                    }
                    log << "results:" + names.join(QLatin1Char(','));
                    results = found;
                    ++ends;
                });
    }

    // The progress dialog with its text, as the log names it.
    static QString progressEntry(bool cancelable)
    {
        const Translator *texts = Translator::instance();
        return "progress:" + texts->strSearch() + "|" + texts->strSearching() + "|"
               + (cancelable ? "cancelable" : "fixed");
    }

    QStringList log;
    QList<AbstractWaypoint *> results;
    int ends = 0;
};
