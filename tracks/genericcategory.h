#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

/// The base of waypoint and track categories: a row id, a name and the kind, which fixes
/// the class. The kind-specific values travel to and from storage as a fields map.
class GenericCategory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(CategoryType categoryType READ categoryType CONSTANT)

public:
    enum CategoryType {
        CT_Waypoint = 0,
        CT_Track = 1,
    };
    Q_ENUM(CategoryType)

    GenericCategory(CategoryType type, QObject *parent = nullptr);
    ~GenericCategory() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    QString name() const { return m_name; }
    CategoryType categoryType() const { return m_categoryType; }

    /// Takes the kind-specific values from a stored fields map; the base takes nothing.
    virtual void loadFields(const QVariantMap &fields);
    /// The kind-specific values as a fields map for storage; empty in the base.
    virtual QVariantMap getFields();
    /// Copies this category's values (not its row id) into target, which must be of the
    /// same kind, or into a new parentless category when target is null; returns the copy.
    virtual GenericCategory *clone(GenericCategory *target = nullptr) = 0;

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_name(const QString &name);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void nameChanged(const QString &name);

private:
    qlonglong m_dbRowId = -1;
    QString m_name;
    const CategoryType m_categoryType;
};
