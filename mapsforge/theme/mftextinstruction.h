#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mftag.h"
#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mffontfamily.h"
#include "mapsforge/graphics/mffontstyle.h"
#include "mapsforge/theme/mfrenderinstruction.h"

class MFPaint;
class MFTextKey;

/// What captions and path texts share: the tag key whose value they write, the letters
/// ("fill") and halo ("stroke") paints with their per-zoom copies, the display mode, the
/// priority and the offset "dy".
///
/// The text size is never set on the two paints themselves; scaleTextPaints stores copies
/// with the font size times the text factor of a zoom level (shared by the levels of one size; a
/// size below one pixel leaves the font as it is), and rendering only looks them up. The halo
/// width ("stroke-width") is the same at every zoom level. Used by the one
/// thread of its theme; no lock.
class MFTextInstruction : public MFRenderInstruction
{
public:
    void destroy() override;

    /// The key of the tag whose value is written; null when the element had no "k".
    QSharedPointer<MFTextKey> getTextKey() const { return m_textKey; }
    /// The attribute "priority"; 0 when absent.
    int getPriority() const { return m_priority; }

protected:
    /// Black letters (style fill) and a black halo (style stroke).
    MFTextInstruction(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                      const QSharedPointer<MFDisplayModel> &displayModel);

    /// Reads one of the attributes captions and path texts share ("k", "cat", "display",
    /// "dy", "font-family", "font-style", "font-size", "fill", "priority", "stroke",
    /// "stroke-width"); false for any other name.
    bool readTextAttribute(QStringView name, const QString &value);
    /// After the last attribute: the font on both paints, and the missing-attribute warning
    /// when there was no "k" (such an instruction never draws).
    void finishTextAttributes(const QString &elementName);
    /// Stores copies of both paints with the font size times the factor for the zoom level;
    /// a level scaled to a text size another level has takes that level's copies.
    void scaleTextPaints(float scaleFactor, int zoomLevel);

    /// The text for the tags: null when the instruction draws nothing (display never, no key,
    /// no tag of the key).
    QString textFor(const QVector<MFTag> &tags) const;
    QSharedPointer<MFPaint> fillFor(int zoomLevel) const;
    QSharedPointer<MFPaint> strokeFor(int zoomLevel) const;
    /// The offset stored for the zoom level, else "dy" as read.
    float dyFor(int zoomLevel) const;

    MFDisplay m_display = MFDisplay::IFSPACE;
    float m_dy = 0;
    QHash<int, float> m_dyScaled;
    QSharedPointer<MFPaint> m_fill;
    QHash<int, QSharedPointer<MFPaint>> m_fills;
    float m_fontSize = 0;
    int m_priority = 0;
    QSharedPointer<MFPaint> m_stroke;
    QHash<int, QSharedPointer<MFPaint>> m_strokes;
    /// The text size of each scaled zoom level.
    QHash<int, float> m_textSizes;
    QSharedPointer<MFTextKey> m_textKey;

private:
    QSharedPointer<MFPaint> scaledCopy(const QSharedPointer<MFPaint> &paint, float textSize) const;

    MFFontFamily m_fontFamily = MFFontFamily::DEFAULT;
    MFFontStyle m_fontStyle = MFFontStyle::NORMAL;
};
