// The bare window of the start-up benchmark: loads one QML window the way the program loads
// its own (same style, same attributes, same size and place as the program's first window, so
// that the software renderer fills as many pixels) and says "main window shown" on its first
// frame.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QTextStream>
#include <QUrl>

#include <memory>

#include "app/windowplacement.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    // The program opens a first window by the placement rules with nothing stored.
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    engine.rootContext()->setContextProperty(QStringLiteral("initialGeometry"),
                                             WindowPlacement::place(QPoint(), QSize(), areas));
    engine.load(QUrl(QStringLiteral("qrc:/bench/barewindow.qml")));
    const auto roots = engine.rootObjects();
    for (QObject *root : roots) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (!window)
            continue;
        auto reported = std::make_shared<bool>(false);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [reported]() {
            if (*reported)
                return;
            *reported = true;
            QTextStream(stderr) << "main window shown" << Qt::endl;
        });
    }
    return roots.isEmpty() ? 1 : app.exec();
}
