// A small program for browser tests of the Wi-Fi uploader: serves the folder given as its
// argument on 127.0.0.1 (a free port), prints the uploader's address on one line, and runs until
// its standard input ends.
//
// Usage: wifiuploadertesthost FOLDER

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>

#include <unistd.h>

#include "online/wifiuploader.h"
#include "settings/globalsettings.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: wifiuploadertesthost FOLDER\n";
        return 2;
    }

    GlobalSettings::instance()->set_wifiServerPort(0);
    WifiUploader uploader;
    uploader.setListenAddresses({QHostAddress::LocalHost});
    uploader.setFolder(QString::fromLocal8Bit(argv[1]));
    uploader.startListening();
    if (uploader.serverState() != WifiUploader::ST_Running) {
        err << uploader.statusString() << "\n";
        return 1;
    }
    out << uploader.statusString() << Qt::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    return app.exec();
}
