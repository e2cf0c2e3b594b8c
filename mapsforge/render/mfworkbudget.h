#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

/// The work one tile job may do, by kind: the labels it places (symbols and texts), the shapes
/// it queues for drawing, and the bytes of the images it decodes or scales. Themes come from
/// anyone, and a number no bound of the theme knows yet may still ask one tile for millions of
/// symbols or shapes: past the bound of a kind the job places or queues no more of that kind,
/// keeps what it has, and the budget reports the kind once (the render context hands that on
/// to its theme, which warns once per theme). The bounds lie far above what real themes ask of
/// dense maps, so that a tile of one is never cut.
///
/// A budget belongs to the render context of one job and its thread; nothing is locked.
class MFWorkBudget
{
public:
    enum Kind : int {
        /// Symbols and texts placed (labels).
        LABELS,
        /// Shapes queued for drawing (a line, each of an area's fill and outline, a circle).
        SHAPES,
        /// Bytes of the images decoded or scaled (4 a pixel).
        IMAGE_BYTES,
        KINDS
    };
    static constexpr qint64 MAX_LABELS = 64 * 1024;
    static constexpr qint64 MAX_SHAPES = 256 * 1024;
    static constexpr qint64 MAX_IMAGE_BYTES = 128 * 1024 * 1024;

    /// A budget of the bounds above; spent is told the kind and its bound at the first refusal
    /// of each kind.
    explicit MFWorkBudget(std::function<void(Kind kind, qint64 bound)> spent = {});

    /// Takes amount of the kind when it fits within the bound, and answers true; else takes
    /// nothing, answers false, and the kind counts as spent from then on.
    bool take(Kind kind, qint64 amount = 1);
    /// How much of wanted still fits within the kind's bound (0 once the kind is spent).
    qint64 room(Kind kind, qint64 wanted) const;
    /// Whether a take of the kind was refused.
    bool isSpent(Kind kind) const { return m_spent[size_t(kind)]; }
    /// Marks the kind spent, as a refused take does: for work that stopped short at room().
    void markSpent(Kind kind);
    qint64 used(Kind kind) const { return m_used[size_t(kind)]; }

    /// Test seam: the bound of the kind.
    void setBound(Kind kind, qint64 bound) { m_bounds[size_t(kind)] = bound; }

private:
    std::array<qint64, KINDS> m_bounds{{MAX_LABELS, MAX_SHAPES, MAX_IMAGE_BYTES}};
    std::array<qint64, KINDS> m_used{};
    std::array<bool, KINDS> m_spent{};
    std::function<void(Kind kind, qint64 bound)> m_report;
};
