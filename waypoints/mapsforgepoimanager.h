#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "waypoints/mapsforgepoicategory.h"

class CategoryManager;
class DatabaseManager;
class MapsforgePoiCategoryList;
class MapsforgePoiOverlay;
class SortedMapsforgePoiCategoryList;

/// The manager of the category page of one POI overlay: the category tree of the overlay's
/// file as rows with check boxes, in display mode (the categories whose points the map shows)
/// or search mode (forSearching: the categories a search covers), and per row the waypoint
/// category whose icon its points get. QML creates it with the page and sets appManager
/// (which registers the manager there), overlay, forSearching and windowId; each change of
/// overlay or forSearching rebuilds the rows from the file.
///
/// Closing the page writes the rows into the overlay and stores it (the storage facade of
/// DatabaseManager::instance() at construction). When the file could not be read
/// (fileReadable false) the page has no rows to apply: closing then changes and stores
/// nothing, so the stored choice survives a file that is missing for a while.
///
/// The overlay is held through a guard and not owned. GUI thread only.
class MapsforgePoiManager : public AbstractListManager, public ListManagerInterface<MapsforgePoiCategory>
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(MapsforgePoiOverlay *overlay READ overlay WRITE set_overlay NOTIFY overlayChanged)
    Q_PROPERTY(bool forSearching READ forSearching WRITE set_forSearching NOTIFY forSearchingChanged)
    Q_PROPERTY(SortedMapsforgePoiCategoryList *categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(MapsforgePoiCategoryList *categoriesSource READ categoriesSource NOTIFY categoriesSourceChanged)
    Q_PROPERTY(QGeoCoordinate referencePosition READ referencePosition WRITE set_referencePosition NOTIFY
                   referencePositionChanged)
    Q_PROPERTY(bool fileReadable READ fileReadable NOTIFY fileReadableChanged)

public:
    explicit MapsforgePoiManager(QObject *parent = nullptr);
    ~MapsforgePoiManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    MapsforgePoiOverlay *overlay() const;
    bool forSearching() const { return m_forSearching; }
    SortedMapsforgePoiCategoryList *categories() const { return m_categories; }
    MapsforgePoiCategoryList *categoriesSource() const { return m_categoriesSource; }
    /// Held for QML; the manager does not read it.
    QGeoCoordinate referencePosition() const { return m_referencePosition; }
    /// False when the overlay's file could not be read for the current rows.
    bool fileReadable() const { return m_fileReadable; }

    /// Shows the form that picks the waypoint category whose icon stands for the row; the
    /// choice goes into the row at once and into the overlay when the page closes.
    Q_INVOKABLE void showCategoryEditFields(MapsforgePoiCategory *category);
    /// Applies the rows to the overlay of the mode (display mode also reloads the overlay
    /// items of the map), stores the overlay and asks for the page to close. Without an
    /// overlay, or with an unreadable file, it only asks for the page to close.
    Q_INVOKABLE void handleClose(int windowId) override;
    /// Category rows have no pop-up menu.
    Q_INVOKABLE void createPopupMenuForListEntry(MapsforgePoiCategory *category) override;

public slots:
    bool set_appManager(AbstractManager *appManager);
    bool set_overlay(MapsforgePoiOverlay *overlay);
    bool set_forSearching(bool forSearching);
    bool update_categories(SortedMapsforgePoiCategoryList *categories);
    bool update_categoriesSource(MapsforgePoiCategoryList *categoriesSource);
    bool set_referencePosition(const QGeoCoordinate &referencePosition);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void overlayChanged(MapsforgePoiOverlay *overlay);
    void forSearchingChanged(bool forSearching);
    void categoriesChanged(SortedMapsforgePoiCategoryList *categories);
    void categoriesSourceChanged(MapsforgePoiCategoryList *categoriesSource);
    void referencePositionChanged(const QGeoCoordinate &referencePosition);
    void fileReadableChanged(bool fileReadable);

protected:
    /// Bottom: Close. Top: Search, Select all and Deselect, the last two over the rows the
    /// view shows (so only the rows that match a search pattern).
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    void fillCategories();

private:
    void checkShownRows(bool checked);
    void setFileReadable(bool fileReadable);
    /// The waypoint category manager of appManager, or null (with a warning).
    CategoryManager *waypointCategoryManager() const;

    QPointer<AbstractManager> m_appManager;
    QPointer<MapsforgePoiOverlay> m_overlay;
    bool m_forSearching = false;
    SortedMapsforgePoiCategoryList *m_categories;
    MapsforgePoiCategoryList *m_categoriesSource;
    QGeoCoordinate m_referencePosition;
    bool m_fileReadable = true;
    QPointer<DatabaseManager> m_database;
};
