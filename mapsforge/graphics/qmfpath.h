#pragma once

#include <QPainterPath>

#include "mapsforge/graphics/mfpath.h"

/// A path on a QPainterPath; a new or cleared path fills odd-even.
class QMFPath : public MFPath
{
public:
    void clear() override;
    void close() override;
    bool isEmpty() const override;
    void lineTo(float x, float y) override;
    void moveTo(float x, float y) override;
    /// An unknown rule is logged and changes nothing.
    void setFillRule(MFFillRule fillRule) override;

    const QPainterPath &getPath() const { return m_path; }

private:
    QPainterPath m_path;
};
