#include "mapsforge/theme/mfrenderthemeholder.h"

#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"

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
    if (!renderTheme && xmlRenderTheme)
        renderTheme = MFRenderThemeHandler::getRenderTheme(graphicFactory, displayModel, xmlRenderTheme);
    return renderTheme;
}

QSharedPointer<MFRenderContextTheme> MFRenderThemeHolder::getContextTheme()
{
    return get();
}
