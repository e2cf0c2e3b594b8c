#include "mapsforge/theme/mfrenderthemehandler.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QXmlStreamReader>

#include <memory>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/theme/mfarea.h"
#include "mapsforge/theme/mfcaption.h"
#include "mapsforge/theme/mfcircle.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfhillshading.h"
#include "mapsforge/theme/mfline.h"
#include "mapsforge/theme/mflinesymbol.h"
#include "mapsforge/theme/mfpathtext.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemebuilder.h"
#include "mapsforge/theme/mfrulebuilder.h"
#include "mapsforge/theme/mfsymbol.h"
#include "mapsforge/theme/mfthemebitmapcache.h"
#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfxmlrendertheme.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlutils.h"
#include "platform/xml/xmlboundeddevice.h"

namespace {

const QLatin1String AREA("area");
const QLatin1String CAPTION("caption");
const QLatin1String CIRCLE("circle");
const QLatin1String HILLSHADING("hillshading");
const QLatin1String LINE("line");
const QLatin1String LINE_SYMBOL("lineSymbol");
const QLatin1String PATH_TEXT("pathText");
const QLatin1String RENDER_THEME("rendertheme");
const QLatin1String RULE("rule");
const QLatin1String STYLE_MENU("stylemenu");
const QLatin1String SYMBOL("symbol");

const QLatin1String ALWAYS("always");
const QLatin1String CAT("cat");
const QLatin1String LAYER("layer");
const QLatin1String MAGNITUDE("magnitude");
const QLatin1String ZOOM_MAX("zoom-max");
const QLatin1String ZOOM_MIN("zoom-min");

bool isRenderInstruction(const QString &name)
{
    return name == AREA || name == CAPTION || name == CIRCLE || name == LINE || name == LINE_SYMBOL || name == PATH_TEXT
           || name == SYMBOL;
}

// The device every theme document is read through: its size, the length of a tag and the
// attributes of a tag bounded.
std::unique_ptr<XmlBoundedDevice> boundedDevice(QIODevice *source)
{
    auto device = std::make_unique<XmlBoundedDevice>(source, MFExternalRenderTheme::MAX_THEME_BYTES);
    device->setMaxTagAttributes(MFRenderThemeHandler::MAX_TAG_ATTRIBUTES);
    return device;
}

} // namespace

bool MFRenderThemeHandler::readsToEnd(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const std::unique_ptr<XmlBoundedDevice> device = boundedDevice(&file);
    QXmlStreamReader reader(device.get());
    while (!reader.atEnd())
        reader.readNext();
    // A file cut short (no closing tags) was read to its last byte and gives what it holds.
    const bool cutShort = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (!reader.hasError() || (cutShort && device->limitError().isEmpty()))
        return true;
    if (error)
        *error = device->limitError().isEmpty() ? reader.errorString() : device->limitError();
    return false;
}

QSharedPointer<MFRenderTheme>
MFRenderThemeHandler::getRenderTheme(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                     const QSharedPointer<MFDisplayModel> &displayModel,
                                     const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme)
{
    QIODevice *device = xmlRenderTheme->getRenderThemeAsStream();
    const QFileDevice *file = qobject_cast<QFileDevice *>(device);
    const QString sourceName = file ? file->fileName() : xmlRenderTheme->getRelativePathPrefix();
    QXmlStreamReader pullParser;
    std::unique_ptr<XmlBoundedDevice> bounded;
    // A device the source could not open (missing, unreadable, too large) gives no theme.
    if (device && device->isOpen()) {
        bounded = boundedDevice(device);
        pullParser.setDevice(bounded.get());
    }
    QSharedPointer<MFRenderTheme> renderTheme;
    {
        const MFXmlUtils::WarningLog warningLog;
        MFRenderThemeHandler handler(graphicFactory, displayModel, xmlRenderTheme->getRelativePathPrefix(),
                                     xmlRenderTheme, &pullParser, sourceName);
        handler.processRenderTheme();
        renderTheme = handler.renderTheme;
        if (bounded && !bounded->limitError().isEmpty() && MFXmlUtils::firstWarning(QStringLiteral("limit"))) {
            qCWarning(lcMapsforge).nospace().noquote()
                << "render theme " << sourceName << ": " << bounded->limitError() << ", the rest is left out";
        }
    }
    pullParser.clear();
    if (device)
        device->close();
    return renderTheme;
}

MFRenderThemeHandler::MFRenderThemeHandler(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                           const QSharedPointer<MFDisplayModel> &displayModel,
                                           const QString &relativePathPrefix,
                                           const QSharedPointer<MFXmlRenderTheme> &xmlRenderTheme,
                                           QXmlStreamReader *pullParser, const QString &sourceName)
    : displayModel(displayModel)
    , graphicFactory(graphicFactory)
    , pullParser(pullParser)
    , relativePathPrefix(relativePathPrefix)
    , xmlRenderTheme(xmlRenderTheme)
    , bitmapCache(QSharedPointer<MFThemeBitmapCache>::create(sourceName))
    , sourceName(sourceName)
{
}

void MFRenderThemeHandler::processRenderTheme()
{
    // A reader without a device has nothing to read: no theme.
    if (!pullParser->device()) {
        endDocument();
        return;
    }
    QXmlStreamReader::TokenType eventType = pullParser->tokenType();
    bool reading = true;
    while (reading) {
        switch (eventType) {
        case QXmlStreamReader::StartDocument:
            eventType = pullParser->readNext();
            break;
        case QXmlStreamReader::StartElement:
            startElement();
            eventType = pullParser->readNext();
            reading = eventType != QXmlStreamReader::EndDocument;
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            eventType = pullParser->readNext();
            break;
        case QXmlStreamReader::Invalid:
            // A file cut short gives what it holds; one that stops before its end (an external
            // entity, too many entity expansions) is named, as its import would have refused it.
            if (pullParser->error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                qCDebug(lcMapsforge).nospace().noquote()
                    << "Invalid XML element found: " << pullParser->errorString() << ", " << pullParser->name();
            } else if (MFXmlUtils::firstWarning(QStringLiteral("invalid XML"))) {
                qCWarning(lcMapsforge).nospace().noquote()
                    << "render theme " << sourceName << ": " << pullParser->errorString() << " (line "
                    << pullParser->lineNumber() << "), the rest is left out";
            }
            reading = false;
            break;
        case QXmlStreamReader::EndDocument:
            reading = false;
            break;
        default:
            eventType = pullParser->readNext();
            break;
        }
    }
    endDocument();
}

void MFRenderThemeHandler::startElement()
{
    qName = pullParser->name().toString();

    if (depth >= MAX_DEPTH) {
        if (!depthWarned && MFXmlUtils::firstWarning(QStringLiteral("depth"))) {
            qCWarning(lcMapsforge).nospace().noquote()
                << "render theme " << sourceName << ": elements nested deeper than " << MAX_DEPTH
                << " are left out, the first one is: " << qName;
            depthWarned = true;
        }
        pullParser->skipCurrentElement();
        return;
    }

    if (qName == RENDER_THEME) {
        checkState(qName, KIND_THEME);
        renderTheme = MFRenderThemeBuilder(graphicFactory, displayModel, qName, *pullParser).build();
    } else if (qName == RULE) {
        checkState(qName, KIND_RULE);
        startRule();
        return;
    } else if (qName == HILLSHADING) {
        checkState(qName, KIND_RULE);
        startHillshading();
        return;
    } else if (isRenderInstruction(qName)) {
        checkState(qName, KIND_RENDER_INSTRUCTION);
        startRenderInstruction();
        return;
    } else if (MFXmlRenderThemeStyleMenuReader::isStyleElement(qName)) {
        checkState(qName, KIND_STYLE);
        styleMenuReader.startElement(qName, pullParser->attributes());
    } else if (MFXmlUtils::firstWarning(QStringLiteral("unknown element ") + qName)) {
        qCWarning(lcMapsforge).nospace().noquote() << "unknown element: " << qName;
        qCWarning(lcMapsforge).nospace().noquote() << "Rendertheme missing or invalid resource ";
    }
    ++depth;
}

void MFRenderThemeHandler::startRule()
{
    if (!renderTheme) {
        // Before "rendertheme" there is no theme to add the rule to.
        skipCheckedElement();
        return;
    }
    if (!takeBudget(ruleCount, MAX_RULES, "rules"))
        return;
    const QSharedPointer<MFRule> rule = MFRuleBuilder(qName, *pullParser, ruleStack).build();
    if (!ruleStack.isEmpty() && isVisible(rule))
        currentRule->addSubRule(rule);
    currentRule = rule;
    ruleStack.append(currentRule);
    ++depth;
}

void MFRenderThemeHandler::startHillshading()
{
    if (!renderTheme) {
        skipCheckedElement();
        return;
    }
    if (!takeBudget(instructionCount, MAX_INSTRUCTIONS, "render instructions"))
        return;
    QString category;
    int maxZoom = 17;
    int minZoom = 5;
    qint16 magnitude = 64;
    int layer = 5;
    bool always = false;
    const QXmlStreamAttributes attributes = pullParser->attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringRef name = attribute.name();
        const QString value = attribute.value().toString();
        if (name == CAT) {
            category = value;
        } else if (name == ZOOM_MIN) {
            minZoom = int(MFThemeNumbers::read(qName, name, value));
        } else if (name == ZOOM_MAX) {
            maxZoom = int(MFThemeNumbers::read(qName, name, value));
        } else if (name == MAGNITUDE) {
            magnitude = qint16(MFThemeNumbers::read(qName, name, value));
        } else if (name == ALWAYS) {
            always = MFXmlUtils::parseBoolean(value);
        } else if (name == LAYER) {
            layer = int(MFThemeNumbers::read(qName, name, value));
        }
    }
    const QSharedPointer<MFHillshading> hillshading =
        QSharedPointer<MFHillshading>::create(minZoom, maxZoom, magnitude, layer, always, level++, graphicFactory);
    if (isVisibleCategory(category))
        renderTheme->addHillShading(hillshading);
    ++depth;
}

void MFRenderThemeHandler::startRenderInstruction()
{
    if (ruleStack.isEmpty()) {
        // No open rule to attach to; the placement check logged it unless the element stands
        // in a top-level "hillshading".
        if (elementStack.size() >= 2 && elementStack.at(elementStack.size() - 2) == KIND_RULE)
            warnUnexpected(qName);
        skipCheckedElement();
        return;
    }
    if (!takeBudget(instructionCount, MAX_INSTRUCTIONS, "render instructions"))
        return;
    QSharedPointer<MFRenderInstruction> instruction;
    if (qName == AREA) {
        instruction = QSharedPointer<MFArea>::create(graphicFactory, displayModel, qName, pullParser, level++,
                                                     relativePathPrefix);
    } else if (qName == CAPTION) {
        instruction = QSharedPointer<MFCaption>::create(graphicFactory, displayModel, qName, pullParser, symbols);
    } else if (qName == CIRCLE) {
        instruction = QSharedPointer<MFCircle>::create(graphicFactory, displayModel, qName, pullParser, level++);
    } else if (qName == LINE) {
        instruction = QSharedPointer<MFLine>::create(graphicFactory, displayModel, qName, pullParser, level++,
                                                     relativePathPrefix);
    } else if (qName == LINE_SYMBOL) {
        instruction =
            QSharedPointer<MFLineSymbol>::create(graphicFactory, displayModel, qName, pullParser, relativePathPrefix);
    } else if (qName == PATH_TEXT) {
        instruction = QSharedPointer<MFPathText>::create(graphicFactory, displayModel, qName, pullParser);
    } else {
        const QSharedPointer<MFSymbol> symbol =
            QSharedPointer<MFSymbol>::create(graphicFactory, displayModel, qName, pullParser, relativePathPrefix);
        // Captions find a symbol by its id whether the filter keeps the symbol or not.
        if (!symbol->getId().isNull() && !symbol->isDropped())
            symbols.insert(symbol->getId(), symbol);
        instruction = symbol;
    }
    instruction->setBitmapCache(bitmapCache);
    // A number outside its range may leave the instruction out; its level stays taken.
    if (instruction->isDropped()) {
        ++depth;
        return;
    }
    if (isVisible(instruction))
        currentRule->addRenderingInstruction(instruction);
    ++depth;
}

bool MFRenderThemeHandler::takeBudget(int &count, int limit, const char *what)
{
    if (count < limit) {
        ++count;
        return true;
    }
    if (!budgetWarned && MFXmlUtils::firstWarning(QStringLiteral("budget ") + QLatin1String(what))) {
        qCWarning(lcMapsforge).nospace().noquote() << "render theme " << sourceName << ": more than " << limit << ' '
                                                   << what << ", the further ones are left out";
        budgetWarned = true;
    }
    skipCheckedElement();
    return false;
}

void MFRenderThemeHandler::skipCheckedElement()
{
    // Its end tag is read here, so endElement will not take its kind off the stack.
    elementStack.removeLast();
    pullParser->skipCurrentElement();
}

void MFRenderThemeHandler::endElement()
{
    qName = pullParser->name().toString();
    if (depth > 0)
        --depth;
    if (!elementStack.isEmpty())
        elementStack.removeLast();

    if (qName == RULE) {
        // A rule skipped at its start tag never reaches here, so the stack holds this rule.
        if (ruleStack.isEmpty())
            return;
        const QSharedPointer<MFRule> rule = ruleStack.takeLast();
        if (ruleStack.isEmpty()) {
            if (isVisible(rule))
                renderTheme->addRule(rule);
        } else {
            currentRule = ruleStack.last();
        }
    } else if (MFXmlRenderThemeStyleMenuReader::isStyleElement(qName)) {
        styleMenuReader.endElement(qName);
        if (qName == STYLE_MENU) {
            MFXmlRenderThemeMenuCallback *const menuCallback = xmlRenderTheme->getMenuCallback();
            if (menuCallback)
                categories = menuCallback->getCategories(styleMenuReader.getMenu());
        }
    }
}

void MFRenderThemeHandler::endDocument()
{
    if (!renderTheme) {
        qCWarning(lcMapsforge) << "missing element: rules";
        return;
    }
    renderTheme->setSourceName(sourceName);
    renderTheme->setLevels(level);
    renderTheme->complete();
}

void MFRenderThemeHandler::warnUnexpected(const QString &elementName)
{
    if (MFXmlUtils::firstWarning(QStringLiteral("unexpected element ") + elementName))
        qCWarning(lcMapsforge).nospace().noquote() << "unexpected element: " << elementName;
}

void MFRenderThemeHandler::checkState(const QString &elementName, int element)
{
    switch (element) {
    case KIND_THEME:
        if (!elementStack.isEmpty())
            warnUnexpected(elementName);
        break;
    case KIND_RULE:
        if (elementStack.isEmpty()) {
            if (MFXmlUtils::firstWarning(QStringLiteral("empty element stack")))
                qCWarning(lcMapsforge) << "elementStack is empty";
        } else {
            const int parent = elementStack.last();
            if (parent != KIND_THEME && parent != KIND_RULE)
                warnUnexpected(elementName);
        }
        break;
    case KIND_RENDER_INSTRUCTION:
        if (elementStack.isEmpty() || elementStack.last() != KIND_RULE)
            warnUnexpected(elementName);
        break;
    case KIND_STYLE:
        break;
    default:
        qCWarning(lcMapsforge).nospace() << "unknown enum value: " << element;
    }
    elementStack.append(element);
}

bool MFRenderThemeHandler::isVisible(const QSharedPointer<MFRule> &rule) const
{
    return isVisibleCategory(rule->getCategory());
}

bool MFRenderThemeHandler::isVisible(const QSharedPointer<MFRenderInstruction> &renderInstruction) const
{
    return isVisibleCategory(renderInstruction->getCategory());
}

bool MFRenderThemeHandler::isVisibleCategory(const QString &category) const
{
    return categories.isEmpty() || category.isNull() || categories.contains(category);
}
