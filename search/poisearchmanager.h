#pragma once

#include <QObject>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractWaypoint;
class OverlayManager;

/// Place and POI search over the search providers; the results are waypoints. Created and
/// owned by the application manager. GUI thread only.
class PoiSearchManager : public AbstractListManager, public ListManagerInterface<AbstractWaypoint>
{
    Q_OBJECT

public:
    PoiSearchManager(OverlayManager *overlayManager, QObject *parent = nullptr);
    ~PoiSearchManager() override;

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractWaypoint *waypoint) override;

public slots:
    /// Rebuilds the list of search providers.
    void reloadSearchProviders();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    OverlayManager *m_overlayManager;
};
