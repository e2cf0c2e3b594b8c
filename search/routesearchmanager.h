#pragma once

#include <QObject>

#include "app/abstractmanager.h"

/// Interactive route search between points the user picks. Created and owned by the track
/// manager. GUI thread only.
class RouteSearchManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(bool isRouteSearchActive READ isRouteSearchActive NOTIFY isRouteSearchActiveChanged)

public:
    explicit RouteSearchManager(QObject *parent = nullptr);
    ~RouteSearchManager() override;

    /// Whether an interactive route search is in progress.
    bool isRouteSearchActive() const { return m_isRouteSearchActive; }

public slots:
    bool update_isRouteSearchActive(bool isRouteSearchActive);

signals:
    void isRouteSearchActiveChanged(bool isRouteSearchActive);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    bool m_isRouteSearchActive = false;
};
