#include "mapsforge/theme/mfstylemenuthemereader.h"

#include <QFile>
#include <QSharedPointer>

#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

// The Qt factory without images: a theme parsed only for its menu decodes none of its symbols.
class ImagelessGraphicFactory : public QMFGraphicFactory
{
public:
    QSharedPointer<MFBitmap> createResourceBitmap(QIODevice *, float, int, int, int, int) override { return {}; }
    QFile *findResourceFile(const QString &, const QString &) override { return nullptr; }
    QSharedPointer<MFBitmap> renderSvg(QIODevice *, float, int, int, int, int) override { return {}; }
};

} // namespace

void MFStyleMenuThemeReader::read(const QString &themeFilePath, MFXmlRenderThemeMenuCallback *callback)
{
    // The theme's own warnings come from the reading that draws with it, once.
    const MFXmlUtils::WarningLog quiet(MFXmlUtils::WarningLog::Quiet);
    QSharedPointer<MFDisplayModel> displayModel(new MFDisplayModel());
    QSharedPointer<MFGraphicFactory> graphicFactory(new ImagelessGraphicFactory());
    QSharedPointer<MFXmlRenderTheme> source(new MFExternalRenderTheme(new QFile(themeFilePath), callback));
    MFRenderThemeHolder holder(graphicFactory, source, displayModel);
    holder.get();
}
