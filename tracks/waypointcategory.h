#pragma once

#include "tracks/genericcategory.h"

/// A waypoint category: a name and a marker icon (a resource path or an absolute file).
/// The icon is stored in the fields map under "icon" in the stored-path form.
class WaypointCategory : public GenericCategory
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile READ iconFile NOTIFY iconFileChanged)

public:
    static constexpr const char *DEFAULT_ICON = "qrc:/images/marker_red.png";

    WaypointCategory(const QString &name, const QString &iconFile, QObject *parent = nullptr);
    ~WaypointCategory() override;

    QString iconFile() const { return m_iconFile; }

    /// Takes the icon from "icon" (data root restored), else the default icon; no signal.
    void loadFields(const QVariantMap &fields) override;
    QVariantMap getFields() override;
    GenericCategory *clone(GenericCategory *target = nullptr) override;

public slots:
    bool update_iconFile(const QString &iconFile);

signals:
    void iconFileChanged(const QString &iconFile);

private:
    QString m_iconFile;
};
