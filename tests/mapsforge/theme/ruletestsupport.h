#pragma once

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include "mapsforge/core/mftag.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfrenderinstruction.h"
#include "mapsforge/theme/mfrule.h"
#include "mapsforge/theme/mfrulebuilder.h"

/// Tags from "key=value;key=value"; an empty text gives no tags.
inline QVector<MFTag> tagsFromText(const QString &text)
{
    QVector<MFTag> tags;
    for (const QString &tag : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        tags.append(MFTag(tag));
    return tags;
}

/// An instruction that draws nothing: it hands its name to the render callback as the text
/// of a caption (points of interest) or of a text along the way (ways), and writes what else
/// it is asked into a shared log.
class NamedInstruction : public MFRenderInstruction
{
public:
    NamedInstruction(const QString &name, QStringList *log)
        : MFRenderInstruction(nullptr, nullptr)
        , m_name(name)
        , m_log(log)
    {
    }

    void destroy() override { m_log->append(QStringLiteral("destroy %1").arg(m_name)); }
    void renderNode(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                    const MFRecordPointer<MFPointOfInterest> &poi) override
    {
        renderCallback.renderPointOfInterestCaption(renderContext, MFDisplay::ALWAYS, 0, m_name, 0, 0, nullptr, nullptr,
                                                    MFPosition::CENTER, 0, poi);
    }
    void renderWay(MFRenderCallback &renderCallback, const QSharedPointer<MFRenderContext> &renderContext,
                   const QSharedPointer<MFPolylineContainer> &way) override
    {
        renderCallback.renderWayText(renderContext, MFDisplay::ALWAYS, 0, m_name, 0, nullptr, nullptr, false, 0, 0,
                                     false, way);
    }
    void scaleStrokeWidth(float scaleFactor, int zoomLevel) override
    {
        m_log->append(QStringLiteral("stroke %1 %2 %3").arg(m_name).arg(scaleFactor).arg(zoomLevel));
    }
    void scaleTextSize(float scaleFactor, int zoomLevel) override
    {
        m_log->append(QStringLiteral("text %1 %2 %3").arg(m_name).arg(scaleFactor).arg(zoomLevel));
    }

    QString name() const { return m_name; }

private:
    const QString m_name;
    QStringList *const m_log;
};

/// The render callback of the rule tests: records every text handed to it ("node X" for a
/// caption on a point of interest, "way X" for a text along a way) with the context and the
/// element it came with; any other operation is recorded by its name.
class RecordingRenderCallback : public MFRenderCallback
{
public:
    QStringList calls;
    QList<const MFRenderContext *> contexts;
    QList<const void *> elements;

    void renderArea(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &,
                    const QSharedPointer<MFPaint> &, int, const QSharedPointer<MFPolylineContainer> &) override
    {
        calls.append(QStringLiteral("renderArea"));
    }
    void renderAreaCaption(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float, float,
                           const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, MFPosition, int,
                           const QSharedPointer<MFPolylineContainer> &) override
    {
        calls.append(QStringLiteral("renderAreaCaption"));
    }
    void renderAreaSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                          const QSharedPointer<MFPolylineContainer> &) override
    {
        calls.append(QStringLiteral("renderAreaSymbol"));
    }
    void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay, int,
                                      const QString &caption, float, float, const QSharedPointer<MFPaint> &,
                                      const QSharedPointer<MFPaint> &, MFPosition, int,
                                      const MFRecordPointer<MFPointOfInterest> &poi) override
    {
        record(QStringLiteral("node ") + caption, renderContext, poi.data());
    }
    void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &, float, const QSharedPointer<MFPaint> &,
                                     const QSharedPointer<MFPaint> &, int,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
        calls.append(QStringLiteral("renderPointOfInterestCircle"));
    }
    void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int,
                                     const QSharedPointer<MFBitmap> &,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
        calls.append(QStringLiteral("renderPointOfInterestSymbol"));
    }
    void renderWay(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &, float, int,
                   const QSharedPointer<MFPolylineContainer> &) override
    {
        calls.append(QStringLiteral("renderWay"));
    }
    void renderWaySymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                         float, bool, bool, float, float, bool, const QSharedPointer<MFPolylineContainer> &) override
    {
        calls.append(QStringLiteral("renderWaySymbol"));
    }
    void renderWayText(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay, int, const QString &text, float,
                       const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, bool, float, float, bool,
                       const QSharedPointer<MFPolylineContainer> &way) override
    {
        record(QStringLiteral("way ") + text, renderContext, way.data());
    }

private:
    void record(const QString &call, const QSharedPointer<MFRenderContext> &renderContext, const void *element)
    {
        calls.append(call);
        contexts.append(renderContext.data());
        elements.append(element);
    }
};

/// Reads the "rule" elements of a small theme document into rules the way the theme parser
/// does: a builder per start tag with the stack of enclosing rules, the rule attached to its
/// parent or to the top level, and pushed until its end tag. An element "instruction" adds a
/// NamedInstruction (attribute "name") to the rule around it. Optionally completes every
/// top-level rule at the end, as the theme does.
class RuleTreeReader
{
public:
    QList<QSharedPointer<MFRule>> rules;
    QStringList log;

    explicit RuleTreeReader(const QString &document, bool complete = false)
    {
        QXmlStreamReader reader(document);
        MFRuleStack stack;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("rule")) {
                MFRuleBuilder builder(reader.name().toString(), reader, stack);
                const QSharedPointer<MFRule> rule = builder.build();
                if (stack.isEmpty())
                    rules.append(rule);
                else
                    stack.last()->addSubRule(rule);
                stack.append(rule);
            } else if (reader.isStartElement() && reader.name() == QLatin1String("instruction")) {
                const QString name = reader.attributes().value(QLatin1String("name")).toString();
                stack.last()->addRenderingInstruction(QSharedPointer<NamedInstruction>::create(name, &log));
            } else if (reader.isEndElement() && reader.name() == QLatin1String("rule")) {
                stack.removeLast();
            }
        }
        if (reader.hasError())
            qFatal("test theme: %s", qPrintable(reader.errorString()));
        if (complete) {
            for (const auto &rule : qAsConst(rules))
                rule->onComplete();
        }
    }
};

/// The one rule of a "rule" element with the given attributes, e.g. R"(e="way" k="*" v="*")".
inline QSharedPointer<MFRule> ruleFromAttributes(const QString &attributes)
{
    return RuleTreeReader(QStringLiteral("<rule %1/>").arg(attributes)).rules.value(0);
}

/// A render context for a job of a tile at the zoom level, without theme or rasteriser.
inline QSharedPointer<MFRenderContext> renderContextAt(int zoomLevel)
{
    const MFTile tile(0, 0, zoomLevel, 256);
    const auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, nullptr, 1.0f, false, false);
    return QSharedPointer<MFRenderContext>::create(job, nullptr);
}

/// A point of interest with the tags.
inline QSharedPointer<MFPointOfInterest> poiWithTags(const QString &tags)
{
    return QSharedPointer<MFPointOfInterest>::create(0, tagsFromText(tags), MFLatLong(0, 0));
}

/// A way with the tags on the tile, closed or open.
inline QSharedPointer<MFPolylineContainer> wayWithTags(const QString &tags, const MFTile &tile, bool closed)
{
    QVector<MFPoint> points{MFPoint(0, 0), MFPoint(10, 0), MFPoint(10, 10)};
    if (closed)
        points.append(MFPoint(0, 0));
    return QSharedPointer<MFPolylineContainer>::create(points, tile, tile, tagsFromText(tags));
}

/// What the instructions handed to the callback, when the matching list holds exactly the
/// instructions that made these calls, in order, each with the given context and element;
/// otherwise a text that says what differs.
inline QStringList checkedCalls(const RecordingRenderCallback &callback, const MFRenderInstructionList &matching,
                                const QString &prefix, const MFRenderContext *context, const void *element)
{
    QStringList names;
    for (const auto &instruction : matching)
        names.append(prefix + instruction.staticCast<NamedInstruction>()->name());
    if (names != callback.calls)
        return QStringList{QStringLiteral("matching list %1").arg(names.join(QLatin1Char(',')))};
    if (callback.contexts.count(context) != callback.calls.size()
        || callback.elements.count(element) != callback.calls.size())
        return QStringList{QStringLiteral("wrong context or element")};
    return callback.calls;
}

/// The texts the instructions of the rules handed to the callback for a point of interest
/// with the tags at the zoom level.
inline QStringList namesForNode(const QList<QSharedPointer<MFRule>> &rules, const QString &tags, int zoomLevel)
{
    RecordingRenderCallback callback;
    const auto context = renderContextAt(zoomLevel);
    const auto poi = poiWithTags(tags);
    MFRenderInstructionList matching;
    for (const auto &rule : rules)
        rule->matchNode(callback, context, matching, poi);
    return checkedCalls(callback, matching, QStringLiteral("node "), context.data(), poi.data());
}

/// The same for a way with the tags, closed or open, on a tile of the zoom level.
inline QStringList namesForWay(const QList<QSharedPointer<MFRule>> &rules, const QString &tags, int zoomLevel,
                               bool closed)
{
    RecordingRenderCallback callback;
    const auto context = renderContextAt(zoomLevel);
    const MFTile tile(0, 0, zoomLevel, 256);
    const auto way = wayWithTags(tags, tile, closed);
    MFRenderInstructionList matching;
    for (const auto &rule : rules)
        rule->matchWay(callback, way, tile, closed ? MFClosedType::YES : MFClosedType::NO, matching, context);
    return checkedCalls(callback, matching, QStringLiteral("way "), context.data(), way.data());
}
