// Opening the application settings: showAppSettings until its showFieldEdit request is
// emitted, against the bare baseline of reading the EPSG list and building its row list
// (getEpsgProjections plus createProjectionList), which the form builds at every opening.
// Goal: the whole form within 1.3x of the baseline and under 200 ms. Exits 1 when it is not.
// Without a display run it with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include "app/appmanager.h"
#include "app/menuinfoitemlist.h"
#include "settings/units/coordinateprojection.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitemlist.h"

namespace {

constexpr int ROUNDS = 9;

// Best of ROUNDS, in seconds; each round's objects are freed outside the timing.
template<typename F>
double bestTime(F run)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        QObject *made = run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        delete made;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QObject owner;
    const double baseline = bestTime([&owner]() -> QObject * {
        return CoordinateProjection::createProjectionList(CoordinateProjection::getEpsgProjections(), &owner);
    });

    AppManager manager;
    GenericFieldList *form = nullptr;
    int rows = 0;
    QObject::connect(&manager, &AbstractManager::showFieldEdit, &manager,
                     [&form](const QString &, GenericFieldList *fields, MenuInfoItemList *, MenuInfoItemList *, bool) {
                         form = fields;
                     });
    const double settings = bestTime([&]() -> QObject * {
        manager.showAppSettings();
        return form;
    });
    {
        KeyValueItemList *list =
            CoordinateProjection::createProjectionList(CoordinateProjection::getEpsgProjections(), nullptr);
        rows = list->count();
        delete list;
    }

    const double ratio = settings / baseline;
    out << "projection rows: " << rows << ", best of " << ROUNDS << " rounds\n";
    out << "getEpsgProjections + createProjectionList: " << QString::number(baseline * 1000, 'f', 1) << " ms\n";
    out << "showAppSettings until showFieldEdit:        " << QString::number(settings * 1000, 'f', 1) << " ms\n";
    out << "ratio: " << QString::number(ratio, 'f', 2) << " (goal: at most 1.30, and under 200 ms)\n";
    return ratio <= 1.3 && settings < 0.2 ? 0 : 1;
}
