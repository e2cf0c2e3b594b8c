#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

/// The base of every overlay kept in the overlay table: row id, kind (fixed by the class),
/// name, date added and the parameters of its stored map. Holds the stored fields only.
class AbstractOverlay : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(AbstractOverlay::OverlayType overlayType READ overlayType NOTIFY overlayTypeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QDateTime dateAdded READ dateAdded NOTIFY dateAddedChanged)
    Q_PROPERTY(qlonglong wp_cat_id READ wp_cat_id NOTIFY wp_cat_idChanged)
    Q_PROPERTY(int minZoomLevel READ minZoomLevel NOTIFY minZoomLevelChanged)
    Q_PROPERTY(int maxZoomLevel READ maxZoomLevel NOTIFY maxZoomLevelChanged)
    Q_PROPERTY(QString uniqueOverlayId READ uniqueOverlayId NOTIFY uniqueOverlayIdChanged)

public:
    enum OverlayType {
        ET_Bookmark = 0,
        ET_Mapsforge = 1,
        ET_Vordanthis = 2,
        ET_WaterSupply = 3,
    };
    Q_ENUM(OverlayType)

    AbstractOverlay(OverlayType type, QObject *parent = nullptr);
    ~AbstractOverlay() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    AbstractOverlay::OverlayType overlayType() const { return m_overlayType; }
    QString name() const { return m_name; }
    QDateTime dateAdded() const { return m_dateAdded; }
    qlonglong wp_cat_id() const { return m_wp_cat_id; }
    int minZoomLevel() const { return m_minZoomLevel; }
    int maxZoomLevel() const { return m_maxZoomLevel; }
    QString uniqueOverlayId() const { return m_uniqueOverlayId; }

    /// Sets the parameters of the stored map ("cat_id", "zoom_min", "zoom_max", "uoid");
    /// a key that the map lacks leaves its property alone.
    virtual void loadFromMap(const QVariantMap &map);
    virtual QVariantMap toMap() const;

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_overlayType(AbstractOverlay::OverlayType overlayType);
    bool update_name(const QString & name);
    bool update_dateAdded(const QDateTime & dateAdded);
    bool update_wp_cat_id(qlonglong wp_cat_id);
    bool update_minZoomLevel(int minZoomLevel);
    bool update_maxZoomLevel(int maxZoomLevel);
    bool update_uniqueOverlayId(const QString & uniqueOverlayId);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void overlayTypeChanged(AbstractOverlay::OverlayType overlayType);
    void nameChanged(const QString & name);
    void dateAddedChanged(const QDateTime & dateAdded);
    void wp_cat_idChanged(qlonglong wp_cat_id);
    void minZoomLevelChanged(int minZoomLevel);
    void maxZoomLevelChanged(int maxZoomLevel);
    void uniqueOverlayIdChanged(const QString & uniqueOverlayId);

private:
    qlonglong m_dbRowId = -1;
    AbstractOverlay::OverlayType m_overlayType = ET_Bookmark;
    QString m_name;
    QDateTime m_dateAdded;
    qlonglong m_wp_cat_id = -1;
    int m_minZoomLevel = 0;
    int m_maxZoomLevel = 0;
    QString m_uniqueOverlayId;
};
