#pragma once

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QTest>

#include <memory>

#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "platform/location/geomap.h"
#include "platform/location/geomapplugin.h"

/// The window of the map view tests: a 512 x 512 px item holding one map item (object name
/// "map", black background) of the plugin "genericonlinemap" with the map id "main", shown
/// on the (virtual) display, centred on 0, 0 at zoom 2, so that it shows the four middle
/// tiles of zoom 2. With an overlay, a second map item (object name "overlay", map id
/// "overlay", transparent) lies over the first and follows its centre and zoom, as the
/// overlay map of the main page does.
class MapViewTestWindow
{
public:
    /// Registers the map types for QML and the plugin; once per test, before open().
    static bool registerTypes()
    {
        qmlRegisterType<GeoMap>("test.tiles", 1, 0, "GeoMap");
        qmlRegisterType<GeoMapPlugin>("test.tiles", 1, 0, "GeoMapPlugin");
        return registerGenericOnlineMapPlugin();
    }

    /// Creates and shows the window; an empty text, or what went wrong.
    QString open(bool withOverlay = false)
    {
        m_view = std::make_unique<QQuickView>();
        m_view->setResizeMode(QQuickView::SizeViewToRootObject);
        QQmlComponent component(m_view->engine());
        component.setData("import QtQuick 2.15\nimport test.tiles 1.0\n"
                          "Item { width: 512; height: 512\n"
                          "  GeoMapPlugin { id: tilePlugin; name: \"genericonlinemap\";"
                          " parameters: ({\"mapId\": \"main\"}) }\n"
                          "  GeoMap { id: baseMap; objectName: \"map\"; anchors.fill: parent; plugin: tilePlugin;"
                          " backgroundColor: \"black\" }\n"
                              + overlayItem(withOverlay) + "}\n",
                          QUrl());
        QObject *root = component.create();
        if (!root)
            return component.errorString();
        m_view->setContent(QUrl(), &component, root);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return QStringLiteral("the window was not exposed");
        if (!map() || !engine())
            return QStringLiteral("the map item has no engine of the plugin");
        if (withOverlay && (!overlay() || !overlayEngine()))
            return QStringLiteral("the overlay item has no engine of the plugin");
        map()->setCenter(QGeoCoordinate(0.0, 0.0));
        map()->setZoomLevel(2.0);
        return QString();
    }

    void close() { m_view.reset(); }

    GeoMap *map() const { return m_view->rootObject()->findChild<GeoMap *>(QStringLiteral("map")); }
    GeoMap *overlay() const { return m_view->rootObject()->findChild<GeoMap *>(QStringLiteral("overlay")); }
    QGeoTiledMappingManagerEngineGenericOnlineMap *engine() const
    {
        return qobject_cast<QGeoTiledMappingManagerEngineGenericOnlineMap *>(map()->engine());
    }
    QGeoTiledMappingManagerEngineGenericOnlineMap *overlayEngine() const
    {
        return qobject_cast<QGeoTiledMappingManagerEngineGenericOnlineMap *>(overlay()->engine());
    }
    QImage grab() const { return m_view->grabWindow(); }

    /// Whether two colours of the screen differ by 2 at the most in each channel.
    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    }

private:
    static QByteArray overlayItem(bool withOverlay)
    {
        if (!withOverlay)
            return QByteArray();
        return "  GeoMapPlugin { id: overlayPlugin; name: \"genericonlinemap\";"
               " parameters: ({\"mapId\": \"overlay\"}) }\n"
               "  GeoMap { objectName: \"overlay\"; anchors.fill: parent; plugin: overlayPlugin;"
               " backgroundColor: \"transparent\"\n"
               "    center: baseMap.center; zoomLevel: baseMap.zoomLevel }\n";
    }

    std::unique_ptr<QQuickView> m_view;
};
