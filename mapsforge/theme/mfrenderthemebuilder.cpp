#include "mapsforge/theme/mfrenderthemebuilder.h"

#include <QXmlStreamReader>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfcolor.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfxmlutils.h"

namespace {

const QLatin1String BASE_STROKE_WIDTH("base-stroke-width");
const QLatin1String BASE_TEXT_SIZE("base-text-size");
const QLatin1String MAP_BACKGROUND("map-background");
const QLatin1String MAP_BACKGROUND_OUTSIDE("map-background-outside");
const QLatin1String VERSION("version");
const QLatin1String XMLNS("xmlns");
const QLatin1String XMLNS_XSI("xmlns:xsi");
const QLatin1String XSI_SCHEMALOCATION("xsi:schemaLocation");

} // namespace

MFRenderThemeBuilder::MFRenderThemeBuilder(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                           const QSharedPointer<MFDisplayModel> &displayModel,
                                           const QString &elementName, const QXmlStreamReader &reader)
    : mapBackground(graphicFactory->createColor(MFColor::WHITE))
    , displayModel(displayModel)
    , elementName(elementName)
{
    readAttributes(*graphicFactory, reader.attributes());
}

void MFRenderThemeBuilder::readAttributes(MFGraphicFactory &graphicFactory, const QXmlStreamAttributes &attributes)
{
    MFThemeCallback *const themeCallback = displayModel ? displayModel->getThemeCallback() : nullptr;
    for (int index = 0; index < attributes.size(); ++index) {
        const QXmlStreamAttribute &attribute = attributes.at(index);
        const QStringRef name = attribute.qualifiedName();
        const QString value = attribute.value().toString();
        if (name == XMLNS || name == XMLNS_XSI || name == XSI_SCHEMALOCATION)
            continue;
        if (name == VERSION) {
            version = int(MFThemeNumbers::read(elementName, name, value));
            versionGiven = true;
        } else if (name == MAP_BACKGROUND) {
            mapBackground = MFXmlUtils::getColor(graphicFactory, value, themeCallback);
        } else if (name == MAP_BACKGROUND_OUTSIDE) {
            mapBackgroundOutside = MFXmlUtils::getColor(graphicFactory, value, themeCallback);
            hasBackgroundOutside = true;
        } else if (name == BASE_STROKE_WIDTH) {
            baseStrokeWidth = float(MFThemeNumbers::read(elementName, name, value, double(baseStrokeWidth)));
        } else if (name == BASE_TEXT_SIZE) {
            baseTextSize = float(MFThemeNumbers::read(elementName, name, value, double(baseTextSize)));
        } else {
            MFXmlUtils::logUnknownAttribute(elementName, name.toString(), value, index);
        }
    }
    validate();
}

void MFRenderThemeBuilder::validate() const
{
    // The check asks for a value only to see whether the attribute was given.
    const QString given;
    if (!MFXmlUtils::checkMandatoryAttribute(elementName, VERSION, versionGiven ? &given : nullptr))
        return;
    if (version > RENDER_THEME_VERSION)
        qCWarning(lcMapsforge).nospace() << "unsupported newer render theme version: " << version;
}

QSharedPointer<MFRenderTheme> MFRenderThemeBuilder::build() const
{
    return QSharedPointer<MFRenderTheme>::create(*this);
}
