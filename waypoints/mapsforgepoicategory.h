#pragma once

#include <QObject>
#include <QString>

/// One row of the category page of a POI overlay: a category of the POI file with its level in
/// the tree, the waypoint category whose icon stands for it and whether the user chose it.
/// insertionOrder comes from a process-wide counter that only grows, so rows made later sort
/// after earlier ones; it is never reset. GUI thread only.
class MapsforgePoiCategory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE update_name NOTIFY nameChanged)
    Q_PROPERTY(int catId READ catId WRITE update_catId NOTIFY catIdChanged)
    Q_PROPERTY(int depth READ depth WRITE update_depth NOTIFY depthChanged)
    Q_PROPERTY(qlonglong icon_cat_id READ icon_cat_id WRITE update_icon_cat_id NOTIFY icon_cat_idChanged)
    Q_PROPERTY(int insertionOrder READ insertionOrder CONSTANT)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)

public:
    explicit MapsforgePoiCategory(QObject *parent = nullptr);
    ~MapsforgePoiCategory() override;

    QString name() const { return m_name; }
    /// The id of the category in the POI file.
    int catId() const { return m_catId; }
    /// 0 for the children of the root.
    int depth() const { return m_depth; }
    /// The row id of the waypoint category whose icon the points get; 0 or less for none.
    qlonglong icon_cat_id() const { return m_icon_cat_id; }
    int insertionOrder() const { return m_insertionOrder; }
    bool checked() const { return m_checked; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_name(const QString &name);
    bool update_catId(int catId);
    bool update_depth(int depth);
    bool update_icon_cat_id(qlonglong icon_cat_id);
    bool set_checked(bool checked);

signals:
    void nameChanged(const QString &name);
    void catIdChanged(int catId);
    void depthChanged(int depth);
    void icon_cat_idChanged(qlonglong icon_cat_id);
    void checkedChanged(bool checked);

private:
    QString m_name;
    int m_catId = -1;
    int m_depth = 0;
    qlonglong m_icon_cat_id = -1;
    const int m_insertionOrder;
    bool m_checked = false;
};
