#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"

class MapsforgeStyleSettingsLayerEntryList;

/// One base layer, or one overlay of a base layer, of a theme's style menu as the style-layer
/// dialog shows it: the layer's title, the layer itself, the entries of its overlays and
/// whether the entry is ticked (for an overlay: whether it is drawn with its base layer).
///
/// Made by the style settings when they build their layer entries; the overlay entries are
/// children of their list, which is a child of the entry. Belongs to the GUI thread.
class MapsforgeStyleSettingsLayerEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QSharedPointer<MFXmlRenderThemeStyleLayer> layer READ layer NOTIFY layerChanged)
    Q_PROPERTY(MapsforgeStyleSettingsLayerEntryList *overlays READ overlays NOTIFY overlaysChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)

public:
    /// name := the layer's title in language (else in its default language, else empty).
    MapsforgeStyleSettingsLayerEntry(const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer, const QString &language,
                                     QObject *parent = nullptr);
    ~MapsforgeStyleSettingsLayerEntry() override;

    QString name() const { return m_name; }
    QSharedPointer<MFXmlRenderThemeStyleLayer> layer() const { return m_layer; }
    MapsforgeStyleSettingsLayerEntryList *overlays() const { return m_overlays; }
    bool checked() const { return m_checked; }

public slots:
    bool update_name(const QString &name);
    bool update_layer(const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer);
    bool update_overlays(MapsforgeStyleSettingsLayerEntryList *overlays);
    bool set_checked(bool checked);

signals:
    void nameChanged(const QString &name);
    void layerChanged(const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer);
    void overlaysChanged(MapsforgeStyleSettingsLayerEntryList *overlays);
    void checkedChanged(bool checked);

private:
    QString m_name;
    QSharedPointer<MFXmlRenderThemeStyleLayer> m_layer;
    MapsforgeStyleSettingsLayerEntryList *m_overlays;
    bool m_checked = false;
};
