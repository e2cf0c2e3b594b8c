#pragma once

#include <QSharedPointer>
#include <QStringList>

#include "mapsforge/render/mfrendercontexttheme.h"
#include "mapsforge/render/mfrendercontextthemeholder.h"

/// A theme as the render stage sees it: a fixed number of levels; every scaling it is asked
/// for and every kind of work a job spent are written into its log ("stroke FACTOR ZOOM",
/// "text FACTOR ZOOM", "spent KIND BOUND").
class FixedTheme : public MFRenderContextTheme
{
public:
    explicit FixedTheme(int levels)
        : m_levels(levels)
    {
    }

    int getLevels() const override { return m_levels; }
    void scaleStrokeWidth(float factor, int zoomLevel) override
    {
        log << QStringLiteral("stroke %1 %2").arg(QString::number(double(factor), 'g', 10)).arg(zoomLevel);
    }
    void scaleTextSize(float factor, int zoomLevel) override
    {
        log << QStringLiteral("text %1 %2").arg(QString::number(double(factor), 'g', 10)).arg(zoomLevel);
    }
    void workBudgetSpent(MFWorkBudget::Kind kind, qint64 bound) override
    {
        log << QStringLiteral("spent %1 %2").arg(int(kind)).arg(bound);
    }

    QStringList log;

private:
    const int m_levels;
};

/// A holder that answers the theme it was given, null included (a source that yields no
/// theme).
class FixedThemeHolder : public MFRenderContextThemeHolder
{
public:
    explicit FixedThemeHolder(const QSharedPointer<MFRenderContextTheme> &theme = nullptr)
        : m_theme(theme)
    {
    }

    QSharedPointer<MFRenderContextTheme> getContextTheme() override { return m_theme; }

private:
    const QSharedPointer<MFRenderContextTheme> m_theme;
};
