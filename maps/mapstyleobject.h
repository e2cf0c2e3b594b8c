#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantHash>

#include "maps/mapfileobject.h"
#include "maps/mapsforgestylesettings.h"

/// One render-theme style: the theme file, its name, the map kind it is meant for, the
/// choice made in the theme's style menu (flags, held by its settings object) and whether
/// hill shading is on. QML reads and writes the properties directly.
///
/// Every setter assigns, emits the change signal and returns true only when the value
/// differs. The settings object is made once from flags in the constructor and lives as
/// the record's child; later changes of flags are not passed on to it.
///
/// Threads: no lock; records made on a worker thread are moved, with their settings
/// object, to the GUI thread before they reach the style list.
class MapStyleObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId WRITE set_dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(QString filename READ filename WRITE set_filename NOTIFY filenameChanged)
    Q_PROPERTY(qlonglong timeModified READ timeModified WRITE set_timeModified NOTIFY timeModifiedChanged)
    Q_PROPERTY(MapFileObject::MapType mapType READ mapType WRITE set_mapType NOTIFY mapTypeChanged)
    Q_PROPERTY(QString name READ name WRITE set_name NOTIFY nameChanged)
    Q_PROPERTY(QString flags READ flags WRITE set_flags NOTIFY flagsChanged)
    Q_PROPERTY(MapsforgeStyleSettings *mapsforgeSettings READ mapsforgeSettings NOTIFY mapsforgeSettingsChanged)
    Q_PROPERTY(
        bool enableHillshading READ enableHillshading WRITE set_enableHillshading NOTIFY enableHillshadingChanged)
    Q_PROPERTY(QVariantHash flags2 READ flags2 WRITE set_flags2 NOTIFY flags2Changed)
    Q_PROPERTY(int loadedAsStyle READ loadedAsStyle NOTIFY loadedAsStyleChanged)
    Q_PROPERTY(QDateTime modifiedDateTime READ modifiedDateTime NOTIFY modifiedDateTimeChanged)

public:
    MapStyleObject(qlonglong dbRowId, const QString &filename, qlonglong timeModified, MapFileObject::MapType mapType,
                   const QString &name, const QString &flags, QObject *parent = nullptr);
    ~MapStyleObject() override;

    /// A new record of the built-in theme, without parent.
    static MapStyleObject *createDefaultStyle();
    /// A new record without parent that copies this one, with a settings object of its own.
    Q_INVOKABLE MapStyleObject *clone(bool keepDbRowId);
    Q_INVOKABLE MapStyleObject *clone();
    Q_INVOKABLE QString getMapTypeString() const;

    QString getUniqueStyleId() const;
    void setUniqueStyleId(const QString &id);

    qlonglong dbRowId() const { return m_dbRowId; }
    QString filename() const { return m_filename; }
    qlonglong timeModified() const { return m_timeModified; }
    MapFileObject::MapType mapType() const { return m_mapType; }
    QString name() const { return m_name; }
    QString flags() const { return m_flags; }
    MapsforgeStyleSettings *mapsforgeSettings() const { return m_mapsforgeSettings; }
    bool enableHillshading() const { return m_enableHillshading; }
    QVariantHash flags2() const { return m_flags2; }
    int loadedAsStyle() const { return m_loadedAsStyle; }
    QDateTime modifiedDateTime() const { return m_modifiedDateTime; }

public slots:
    bool set_dbRowId(qlonglong dbRowId);
    bool set_filename(const QString &filename);
    bool set_timeModified(qlonglong timeModified);
    bool set_mapType(MapFileObject::MapType mapType);
    bool set_name(const QString &name);
    bool set_flags(const QString &flags);
    bool update_mapsforgeSettings(MapsforgeStyleSettings *mapsforgeSettings);
    bool set_enableHillshading(bool enableHillshading);
    bool set_flags2(const QVariantHash &flags2);
    bool update_loadedAsStyle(int loadedAsStyle);
    bool update_modifiedDateTime(const QDateTime &modifiedDateTime);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void filenameChanged(const QString &filename);
    void timeModifiedChanged(qlonglong timeModified);
    void mapTypeChanged(MapFileObject::MapType mapType);
    void nameChanged(const QString &name);
    void flagsChanged(const QString &flags);
    void mapsforgeSettingsChanged(MapsforgeStyleSettings *mapsforgeSettings);
    void enableHillshadingChanged(bool enableHillshading);
    void flags2Changed(const QVariantHash &flags2);
    void loadedAsStyleChanged(int loadedAsStyle);
    void modifiedDateTimeChanged(const QDateTime &modifiedDateTime);

private slots:
    void deriveModifiedDateTime();
    void normaliseFlags2();

private:
    qlonglong m_dbRowId = -1;
    QString m_filename;
    qlonglong m_timeModified = 0;
    MapFileObject::MapType m_mapType = MapFileObject::MapType_Mapsforge;
    QString m_name;
    QString m_flags;
    MapsforgeStyleSettings *m_mapsforgeSettings = nullptr;
    bool m_enableHillshading = false;
    QVariantHash m_flags2;
    int m_loadedAsStyle = -1;
    QDateTime m_modifiedDateTime;
};
