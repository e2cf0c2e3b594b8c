#pragma once

#include <QObject>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "maps/mapmanager.h"

class MapStyleObject;

/// The render-theme styles of the maps and their import. Created and owned by the map
/// manager. GUI thread only.
class StyleManager : public AbstractListManager, public ListManagerInterface<MapStyleObject>
{
    Q_OBJECT

public:
    explicit StyleManager(QObject *parent = nullptr);
    ~StyleManager() override;

    /// Imports a render-theme archive on a worker thread and applies it to the layer.
    void importStyleAsync(const QString &filePath, MapManager::Layer layer);

    /// Shows the options of the render theme that the layer's map uses; nothing until the
    /// styles' options are edited here.
    void showStyleOptions(MapManager::Layer layer);

    Q_INVOKABLE void createPopupMenuForListEntry(MapStyleObject *style) override;

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;
};
