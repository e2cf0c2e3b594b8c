#pragma once

#include <QSharedPointer>

#include "mapsforge/render/mfrendercontextthemeholder.h"

class MFDisplayModel;
class MFGraphicFactory;
class MFRenderTheme;
class MFXmlRenderTheme;

/// The render theme of one rendering set-up: keeps the theme source, the graphic factory
/// and the display model, and parses the theme on the first get, keeping it afterwards.
/// Renderer jobs carry it, and their render contexts take the theme from it.
/// Used by the thread that made it or by one provider thread; no lock.
class MFRenderThemeHolder : public MFRenderContextThemeHolder
{
public:
    MFRenderThemeHolder(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                        const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme,
                        const QSharedPointer<MFDisplayModel> &displayModel);

    /// The theme, parsed on the calling thread when there is none yet; null while the source
    /// yields no theme, and then every call parses again. A holder without a source holds no
    /// theme.
    QSharedPointer<MFRenderTheme> get();
    /// get, for a render context.
    QSharedPointer<MFRenderContextTheme> getContextTheme() override;

protected:
    QSharedPointer<MFGraphicFactory> graphicFactory;
    QSharedPointer<MFXmlRenderTheme> xmlRenderTheme;
    QSharedPointer<MFDisplayModel> displayModel;
    /// Null until a parse succeeds.
    QSharedPointer<MFRenderTheme> renderTheme;
};
