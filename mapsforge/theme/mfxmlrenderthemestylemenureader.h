#pragma once

#include <QSharedPointer>
#include <QStringView>

#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"

class QXmlStreamAttributes;

/// Builds the style menu of a render theme from its style elements ("stylemenu", "layer",
/// "cat", "overlay", "name"), for the theme parser, which hands it each of their start and
/// end tags in document order and asks the source's menu callback at the end of "stylemenu".
///
/// A layer is visible only for "visible" "true" or "1", enabled only for "enabled" "true" or
/// "1" (case-sensitive). A "parent" already in the menu gives the new layer the parent's
/// categories and overlays as they stand then; a parent declared later, and an "overlay" id
/// the menu does not hold yet, are ignored without a message. "cat", "overlay" and "name"
/// belong to the layer opened last.
///
/// Theme files come from outside: elements outside an open "stylemenu", or before its first
/// "layer", are ignored, and one menu holds at most MAX_ENTRIES layers, categories, overlays
/// and titles together (inherited ones included); what goes beyond is ignored with one
/// warning. A second "stylemenu" starts a new menu and forgets the first.
class MFXmlRenderThemeStyleMenuReader
{
public:
    static constexpr int MAX_ENTRIES = 65536;

    /// Whether the element is one of the five style elements.
    static bool isStyleElement(QStringView name);

    /// Reads the start tag of a style element; false, doing nothing, for any other name.
    bool startElement(QStringView name, const QXmlStreamAttributes &attributes);
    /// Closes "stylemenu"; other names change nothing.
    void endElement(QStringView name);

    /// The menu started last, null before any "stylemenu".
    QSharedPointer<MFXmlRenderThemeStyleMenu> getMenu() const { return m_menu; }
    /// The layer opened last in the open menu, or null.
    QSharedPointer<MFXmlRenderThemeStyleLayer> getCurrentLayer() const { return m_currentLayer; }

private:
    void readLayer(const QXmlStreamAttributes &attributes);
    /// Takes count entries of the menu's budget; false, warning once, when they do not fit.
    bool takeEntries(int count);

    QSharedPointer<MFXmlRenderThemeStyleMenu> m_menu;
    QSharedPointer<MFXmlRenderThemeStyleLayer> m_currentLayer;
    bool m_menuOpen = false;
    int m_entries = 0;
    bool m_budgetWarned = false;
};
