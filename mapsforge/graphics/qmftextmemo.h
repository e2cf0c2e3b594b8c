#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QtGlobal>

/// What text paints measured, outlined and drew, kept for all the paints of one graphic
/// factory (so of the theme of one provider thread, with every per-zoom copy of its paints)
/// under one budget of bytes, the least recently used entry dropped first: text widths, glyph
/// outlines, the outlines of halo strokes and images of drawn texts.
///
/// Entries belong to an owner key that a paint takes from newOwner: one for what depends on
/// its font, one for what also depends on its pen. A paint takes a new key at each change of
/// font or pen shape, so what it kept before is never found again and ages out under the
/// budget; a paint that is dropped leaves its entries to age out the same way.
///
/// Paints of one factory may be used on different threads: every call takes the memo's
/// mutex, which guards nothing else and under which nothing else is locked.
class QMFTextMemo
{
public:
    /// Bytes kept by the memo of a factory.
    static constexpr int DEFAULT_MAX_BYTES = 32 * 1024 * 1024;

    /// What a memo entry may hold; each kind is looked up with the fields it uses.
    enum Kind : quint8 {
        WIDTH,
        GLYPHS,
        STROKE_OUTLINE,
        IMAGE
    };

    /// An entry's name: the owner, the kind, the text and, for images, the rotation's cosine
    /// and sine, the origin and both colours.
    struct Key {
        quint64 owner = 0;
        Kind kind = WIDTH;
        QString text;
        qreal cosine = 0;
        qreal sine = 0;
        QPointF origin;
        QRgb brush = 0;
        QRgb pen = 0;
        bool operator==(const Key &other) const
        {
            return owner == other.owner && kind == other.kind && cosine == other.cosine && sine == other.sine
                   && origin == other.origin && brush == other.brush && pen == other.pen && text == other.text;
        }
    };
    /// An entry's value: a width, an outline, or an image with the offset of its top-left pixel.
    struct Value {
        int width = 0;
        QPainterPath path;
        QImage image;
        QPoint topLeft;
    };

    explicit QMFTextMemo(int maxBytes = DEFAULT_MAX_BYTES);
    QMFTextMemo(const QMFTextMemo &) = delete;
    QMFTextMemo &operator=(const QMFTextMemo &) = delete;

    /// A key no entry has yet.
    quint64 newOwner();
    /// The value kept under the key, made the most recently used; false when there is none.
    bool find(const Key &key, Value *value);
    /// Keeps the value under the key, dropping the least recently used entries beyond the
    /// budget; a value larger than the whole budget is not kept.
    void insert(const Key &key, const Value &value);
    /// The bytes the entries take now, as the budget counts them.
    int bytes() const;

private:
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(key.text, seed) ^ qHash(key.owner) ^ uint(key.kind) ^ qHash(key.sine) ^ qHash(key.origin.x())
               ^ qHash(key.origin.y());
    }
    /// What an entry counts against the budget.
    static int cost(const Key &key, const Value &value);

    mutable QMutex m_mutex;
    QCache<Key, Value> m_entries;
    quint64 m_nextOwner = 1;
};
