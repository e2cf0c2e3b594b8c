// The bare window of the start-up benchmark: loads one QML window the way the program loads
// its own (same style, same attributes) and says "main window shown" on its first frame.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QUrl>

#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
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
