#pragma once

#include <QSet>
#include <QSharedPointer>
#include <QString>

class MFXmlRenderThemeStyleMenu;

/// Chooses what a theme with a style menu draws. The theme parser calls it once per
/// "stylemenu", at its end tag, on the parsing thread; rules and instructions read after that
/// whose category is not in the answer are left out of the theme. The map catalogue's style
/// settings implement it (and may keep the menu to offer it to the user).
class MFXmlRenderThemeMenuCallback
{
public:
    virtual ~MFXmlRenderThemeMenuCallback() = default;
    /// The category ids to render; an empty set filters nothing.
    virtual QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) = 0;
};
