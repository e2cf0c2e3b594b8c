#include "mapsforge/render/mfrenderthemeholder.h"

#include "mapsforge/render/mfrendertheme.h"

MFRenderThemeHolder::MFRenderThemeHolder(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                         const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme,
                                         const QSharedPointer<MFDisplayModel> &displayModel)
    : graphicFactory(graphicFactory)
    , xmlRenderTheme(xmlRenderTheme)
    , displayModel(displayModel)
{
}

QSharedPointer<MFRenderTheme> MFRenderThemeHolder::get()
{
    // Until the theme parser exists there is nothing to parse the source with: no theme.
    return renderTheme;
}
