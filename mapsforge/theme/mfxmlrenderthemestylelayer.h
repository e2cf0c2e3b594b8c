#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QSharedPointer>
#include <QWeakPointer>
#include <QString>

/// One layer of a theme's style menu: a selectable style (visible) or an overlay that can be
/// switched on with one (enabled by default or not), with the categories it switches on, the
/// layers it offers as overlays and its titles per language.
///
/// Made only by MFXmlRenderThemeStyleMenu::createLayer and filled while the theme is parsed;
/// read-only afterwards. The menu owns its layers; a layer refers to its overlays without
/// owning them, so layers that list each other (or themselves) as overlays, as a theme from
/// outside may, form no cycle that outlives the menu. Overlays are answered while their menu
/// lives.
class MFXmlRenderThemeStyleLayer
{
public:
    MFXmlRenderThemeStyleLayer(const QString &id, bool visible, bool enabled, const QString &defaultLanguage);

    void addCategory(const QString &category);
    /// The same layer may be added more than once.
    void addOverlay(const QSharedPointer<MFXmlRenderThemeStyleLayer> &overlay);
    /// Replaces an earlier title of the same language.
    void addTranslation(const QString &language, const QString &name);

    QSet<QString> getCategories() const { return m_categories; }
    QString getId() const { return m_id; }
    /// The overlays whose menu still lives, in the order they were added.
    QList<QSharedPointer<MFXmlRenderThemeStyleLayer>> getOverlays() const;
    QHash<QString, QString> getTitles() const { return m_titles; }
    /// The title in the language, else the one in the menu's default language, else null.
    QString getTitle(const QString &language) const;
    bool isVisible() const { return m_visible; }
    bool isEnabled() const { return m_enabled; }

private:
    QSet<QString> m_categories;
    QString m_defaultLanguage;
    QString m_id;
    QList<QWeakPointer<MFXmlRenderThemeStyleLayer>> m_overlays;
    QHash<QString, QString> m_titles;
    bool m_visible;
    bool m_enabled;
};

// Style-menu layers travel in QVariant properties of the style-layer dialog's entries.
Q_DECLARE_METATYPE(QSharedPointer<MFXmlRenderThemeStyleLayer>)
