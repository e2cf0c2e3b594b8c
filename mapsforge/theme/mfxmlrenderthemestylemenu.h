#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"

/// The style menu of a render theme (its element "stylemenu"): the layers by id, the default
/// language of their titles and the id of the layer to select when the user chose none.
///
/// Made and filled by the theme parser on the parsing thread and handed to the source's menu
/// callback at the end of "stylemenu"; complete and read-only from then on. Absent attributes
/// give null strings.
class MFXmlRenderThemeStyleMenu
{
public:
    MFXmlRenderThemeStyleMenu(const QString &id, const QString &defaultLanguage, const QString &defaultValue);

    /// A new layer with the menu's default language, stored under id (replacing an earlier
    /// layer with that id; the menu keeps the earlier one for the overlay lists that name it).
    QSharedPointer<MFXmlRenderThemeStyleLayer> createLayer(const QString &id, bool visible, bool enabled);
    /// The layer stored under id, or null.
    QSharedPointer<MFXmlRenderThemeStyleLayer> getLayer(const QString &id) const;

    QHash<QString, QSharedPointer<MFXmlRenderThemeStyleLayer>> getLayers() const { return m_layers; }
    QString getDefaultLanguage() const { return m_defaultLanguage; }
    QString getDefaultValue() const { return m_defaultValue; }
    QString getId() const { return m_id; }

private:
    QHash<QString, QSharedPointer<MFXmlRenderThemeStyleLayer>> m_layers;
    /// Every layer made, replaced ones included: the owner of the layers overlays refer to.
    QList<QSharedPointer<MFXmlRenderThemeStyleLayer>> m_createdLayers;
    QString m_defaultLanguage;
    QString m_defaultValue;
    QString m_id;
};
