#pragma once

#include <QString>

class MFXmlRenderThemeMenuCallback;

/// Reads a render theme once, only to learn its style menu: the theme is parsed from the file
/// with the callback as its style-menu callback, which the parser calls with the menu of a
/// theme that has one. The parsed theme is released before the call returns; its images are
/// never decoded (captions beside symbols are placed as beside none).
class MFStyleMenuThemeReader
{
public:
    /// Parses the theme file on the calling thread with a display model and a graphic factory
    /// of its own. A file that cannot be opened, or is larger than the theme sources' bound,
    /// is logged and gives no callback; so does a theme without a style menu.
    static void read(const QString &themeFilePath, MFXmlRenderThemeMenuCallback *callback);
};
