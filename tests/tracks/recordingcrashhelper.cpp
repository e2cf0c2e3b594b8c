// The program that tst_recordingcrash kills: records the positions that reach the position
// endpoint into a new track of the given database, as the program does, and prints
// "ready <segment row id>" once it listens.
// Usage: recordingcrashhelper <database file> <port>

#include <QCoreApplication>
#include <QTextStream>

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisRecordingCrashHelper"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;

    DatabaseManager database(arguments.at(1));
    GlobalSettings *settings = GlobalSettings::instance();
    settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
    settings->set_locationWebserverPort(arguments.at(2).toInt());
    // The requests carry no token: switched off, as a user may.
    settings->set_locationWebserverTokenCleared(true);
    SensorManager manager(nullptr);
    manager.setDatabaseManager(&database);
    Track track(QDateTime::currentDateTimeUtc(), QStringLiteral("recorded"), QString(), 0, 0, 0);
    if (!database.saveTrack(&track))
        return 1;
    manager.startTrackRecording(&track);
    if (!manager.currentSource()->isActive())
        return 1;
    QTextStream(stdout) << "ready " << track.trackSegments()->at(0)->dbRowId() << Qt::endl;
    return app.exec();
}
