#pragma once

#include <QSharedPointer>
#include <QString>

class MFDisplayModel;
class MFGraphicFactory;
class MFRenderTheme;
class QXmlStreamAttributes;
class QXmlStreamReader;

/// Reads the root element "rendertheme" of a render theme and makes the MFRenderTheme that
/// the theme parser then fills with rules.
///
/// The attributes are read by their qualified names: "version", "map-background",
/// "map-background-outside", "base-stroke-width" and "base-text-size"; "xmlns", "xmlns:xsi"
/// and "xsi:schemaLocation" are ignored. Nothing stops the parse: an unknown attribute, a
/// missing "version" and a version above 6 are logged as warnings and the theme is built all
/// the same; a negative base size is reported and kept.
///
/// A builder lives for the root start tag on the parsing thread: constructed (attributes read
/// and checked), asked once for the theme, destroyed.
class MFRenderThemeBuilder
{
public:
    /// The newest theme version read without a warning.
    static const int RENDER_THEME_VERSION = 6;

    /// Reads the attributes at once. The graphic factory must not be null; the display
    /// model's theme callback, when there is one, passes on every colour.
    MFRenderThemeBuilder(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                         const QSharedPointer<MFDisplayModel> &displayModel, const QString &elementName,
                         const QXmlStreamReader &reader);

    MFRenderThemeBuilder(const MFRenderThemeBuilder &) = delete;
    MFRenderThemeBuilder &operator=(const MFRenderThemeBuilder &) = delete;

    /// A new theme with the root settings, no rules and no levels yet.
    QSharedPointer<MFRenderTheme> build() const;

private:
    friend class MFRenderTheme;

    void readAttributes(MFGraphicFactory &graphicFactory, const QXmlStreamAttributes &attributes);
    void validate() const;

    float baseStrokeWidth = 1.0f;
    float baseTextSize = 1.0f;
    bool hasBackgroundOutside = false;
    int mapBackground;
    int mapBackgroundOutside = 0;
    int version = 0;
    /// Whether the element gave "version" at all.
    bool versionGiven = false;
    QSharedPointer<MFDisplayModel> displayModel;
    const QString elementName;
};
