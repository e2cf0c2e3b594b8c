#pragma once

#include <QList>
#include <QObject>
#include <QString>

class MapFileObject;
class MapStyleObject;

/// What the map manager asks of the tile engine of one map item: its layer id and the five
/// operations that change what it shows. The program binds the engines of the tile plugin
/// through GenericOnlineMapLayerEngine; tests bind fakes that record the calls.
///
/// Life: the manager keeps a guarded pointer; an engine of the plugin takes its adapter with
/// it when it is destroyed, so the pointer becomes null. GUI thread only.
class MapLayerEngine : public QObject
{
    Q_OBJECT

public:
    explicit MapLayerEngine(QObject *parent = nullptr);
    ~MapLayerEngine() override;

    /// "main" or "overlay", as the map item's plugin declares it.
    virtual QString getMapId() const = 0;
    /// The map shown, null when none.
    virtual MapFileObject *getCurrentMap() const = 0;
    virtual void setMap(MapFileObject *map, MapStyleObject *style, const QList<MapFileObject *> &allMaps) = 0;
    virtual void setStyle(MapStyleObject *style) = 0;
    virtual void unloadMap() = 0;
    virtual void reloadStyle() = 0;
    virtual void reloadMap() = 0;

signals:
    /// A map or style file could not be opened; message is the text for the user.
    void mapError(const QString &message);
    /// A tile of an online map could not be fetched from host: the network error (a
    /// QNetworkReply::NetworkError) and the HTTP status (0 without one).
    void tileTransferFailed(const QString &host, int networkError, int httpStatus);
    /// A tile of an online map arrived.
    void tileTransferSucceeded();
};
