#pragma once

#include <QMessageLogContext>
#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>

// The map page in a window of its own, on a stack view as in the program, for the tests of
// the pages that the application manager's requests open; header-only, for tests that link
// Qt's Quick module.
namespace mainpagetest {

/// The window: a stack view named "stackView" whose first page is the map page "mainPage".
inline const char *window()
{
    return R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml"
ApplicationWindow {
    visible: true
    width: 600
    height: 800
    StackView {
        objectName: "stackView"
        anchors.fill: parent
        initialItem: MainPage {
            objectName: "mainPage"
        }
    }
}
)";
}

/// Records the warnings about the program's own QML files (those naming "qrc:/qml") while it
/// lives; every message also goes on to the handler installed before. One recorder at a
/// time, on the GUI thread.
class QmlWarningRecorder
{
public:
    QmlWarningRecorder()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&QmlWarningRecorder::handle);
    }
    ~QmlWarningRecorder()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    QmlWarningRecorder(const QmlWarningRecorder &) = delete;
    QmlWarningRecorder &operator=(const QmlWarningRecorder &) = delete;

    const QStringList &warnings() const { return m_warnings; }

private:
    static QmlWarningRecorder *&current()
    {
        static QmlWarningRecorder *recorder = nullptr;
        return recorder;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QmlWarningRecorder *recorder = current();
        if (!recorder)
            return;
        if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qrc:/qml")))
            recorder->m_warnings.append(message);
        if (recorder->m_previous)
            recorder->m_previous(type, context, message);
    }

    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};

/// Loads the window into the engine (the QML types registered before) and returns its map
/// page; null when the window could not be made.
inline QQuickItem *loadMainPage(QQmlApplicationEngine &engine)
{
    engine.loadData(window());
    if (engine.rootObjects().size() != 1)
        return nullptr;
    return engine.rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("mainPage"));
}

/// The page on top of the window's stack view once it has stopped moving; null without one.
inline QQuickItem *currentPage(QQmlApplicationEngine &engine)
{
    if (engine.rootObjects().isEmpty())
        return nullptr;
    QObject *view = engine.rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
    if (!view)
        return nullptr;
    // Generous: the first page is compiled while the machine may be busy with other tests.
    if (!QTest::qWaitFor([view]() { return !view->property("busy").toBool(); }, 30000))
        return nullptr;
    return view->property("currentItem").value<QQuickItem *>();
}

/// The child items of that name of an item (the items on a map, for example), in child order.
inline QList<QQuickItem *> childItemsNamed(QQuickItem *parent, const QString &name)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : parent->childItems()) {
        if (item->objectName() == name)
            found.append(item);
    }
    return found;
}

/// The visible marker named itemName on a map whose waypoint (its "item" property) has that
/// name; null while there is none.
inline QQuickItem *mapMarker(QQuickItem *map, const QString &itemName, const QString &waypointName)
{
    for (QQuickItem *item : childItemsNamed(map, itemName)) {
        auto *waypoint = item->property("item").value<QObject *>();
        if (waypoint && waypoint->property("name").toString() == waypointName && item->isVisible())
            return item;
    }
    return nullptr;
}

/// The middle of a map marker's icon (its source item), in window coordinates.
inline QPoint markerCentre(QQuickItem *marker)
{
    auto *icon = marker->property("sourceItem").value<QQuickItem *>();
    return icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
}

/// A pop-up or dialog of that name below the page that is open; null without one.
inline QObject *openPopup(QQuickItem *page, const QString &name)
{
    for (QObject *popup : page->findChildren<QObject *>(name)) {
        if (popup->property("visible").toBool())
            return popup;
    }
    return nullptr;
}

/// The visible delegates of that name that a list view has made, top to bottom.
inline QList<QQuickItem *> listRows(QQuickItem *view, const QString &rowName)
{
    QList<QQuickItem *> found;
    auto *content = view->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *item : content->childItems()) {
        if (item->objectName() == rowName && item->isVisible())
            found.append(item);
    }
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    return found;
}

/// The visible items of that name anywhere below root, top to bottom in the window.
inline QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> collect = [&found, &name, &collect](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name && child->isVisible())
                found.append(child);
            collect(child);
        }
    };
    collect(root);
    std::stable_sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

} // namespace mainpagetest
