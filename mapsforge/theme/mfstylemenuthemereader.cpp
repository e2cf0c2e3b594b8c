#include "mapsforge/theme/mfstylemenuthemereader.h"

#include <QFile>
#include <QSharedPointer>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"

void MFStyleMenuThemeReader::read(const QString &themeFilePath, MFXmlRenderThemeMenuCallback *callback)
{
    QSharedPointer<MFDisplayModel> displayModel(new MFDisplayModel());
    QSharedPointer<MFGraphicFactory> graphicFactory(new QMFGraphicFactory());
    QSharedPointer<MFXmlRenderTheme> source(new MFExternalRenderTheme(new QFile(themeFilePath), callback));
    MFRenderThemeHolder holder(graphicFactory, source, displayModel);
    holder.get();
}
