#pragma once

#include <QObject>
#include <QPointer>

#include "maps/mapsforgestylesettings.h"

/// The request of the style-layer dialog: carries the style-menu settings of one style to the
/// dialog, which writes the user's choice into their layer entries as it is made and emits
/// finish when it closes. The style manager makes it (as its parent), stores the choice on
/// finish and deletes it later. The settings belong to their style: the object never owns
/// them.
class StyleLayerSelectionObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MapsforgeStyleSettings *layerSettings READ layerSettings NOTIFY layerSettingsChanged)

public:
    StyleLayerSelectionObject(MapsforgeStyleSettings *layerSettings, QObject *parent = nullptr);
    ~StyleLayerSelectionObject() override;

    MapsforgeStyleSettings *layerSettings() const { return m_layerSettings; }

public slots:
    bool update_layerSettings(MapsforgeStyleSettings *layerSettings);

signals:
    void layerSettingsChanged(MapsforgeStyleSettings *layerSettings);
    void finish();

private:
    QPointer<MapsforgeStyleSettings> m_layerSettings;
};
