#pragma once

#include <QString>

class MFXmlRenderThemeMenuCallback;
class QIODevice;

/// Where a render theme comes from: the XML as a readable device, the folder that relative
/// image names are resolved against (and confined to), and an optional style-menu callback.
/// A source is used by one thread at a time, the one that parses the theme.
class MFXmlRenderTheme
{
public:
    virtual ~MFXmlRenderTheme() = default;
    /// Not owned; null when there is none.
    virtual MFXmlRenderThemeMenuCallback *getMenuCallback() const = 0;
    /// The theme's folder, without a trailing separator.
    virtual QString getRelativePathPrefix() const = 0;
    /// The device the XML is read from, owned by the source; the parser closes it after each
    /// parse, and the next call opens it again.
    virtual QIODevice *getRenderThemeAsStream() = 0;
    virtual void setMenuCallback(MFXmlRenderThemeMenuCallback *menuCallback) = 0;
};
