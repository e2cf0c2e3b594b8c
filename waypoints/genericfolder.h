#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/storage/abstractdatabasestorageitem.h"

/// A user folder of maps or of tracks (storage type ST_MapFolder or ST_TrackFolder): a label,
/// kept as a typed storage entry. Maps and tracks carry the row id of their folder; the root
/// folder of a GenericFolderManager (row id -1, never stored) stands for content in no folder.
///
/// `deletable` is false only for the root; it tells the user interface whether to offer the
/// remove action. It is not stored.
class GenericFolder : public AbstractDatabaseStorageItem
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(bool deletable READ deletable NOTIFY deletableChanged)

public:
    GenericFolder(StorageType storageType, const QString &label, QObject *parent = nullptr);
    ~GenericFolder() override;

    QString label() const { return m_label; }
    bool deletable() const { return m_deletable; }

    /// Takes the label from "lbl"; a map without it leaves the label alone.
    void loadFromMap(const QVariantMap &map) override;
    /// The stored map: "lbl" with the label only.
    QVariantMap toMap() override;
    /// A new parentless, deletable folder of the same storage type with an empty label.
    AbstractDatabaseStorageItem *createInstance() override;
    void initialize() override;

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_label(const QString &label);
    bool update_deletable(bool deletable);

signals:
    void labelChanged(const QString &label);
    void deletableChanged(bool deletable);

private:
    QString m_label;
    bool m_deletable = true;
};
