#pragma once

#include <QColor>
#include <QDataStream>
#include <QMetaType>

class QDebug;

/// One colour stop of a relief colour scheme: red, green, blue and alpha (0..255) at a position
/// from 0 (the lowest height of the scheme) to 1 (the highest). A plain value, readable from QML
/// as a gadget and storable in a streamed QVariant (registered as "ReliefColorEntry" at
/// start-up); a map keeps its scheme as a list of these in its second flags hash
/// ("colortable").
///
/// Stream record, fixed because stored maps carry it: r, g, b, a as qint32, then the position
/// as a 64-bit double, whatever floating-point precision the stream is set to.
class ReliefColorEntry
{
    Q_GADGET
    Q_PROPERTY(int r READ r WRITE setR)
    Q_PROPERTY(int g READ g WRITE setG)
    Q_PROPERTY(int b READ b WRITE setB)
    Q_PROPERTY(int a READ a WRITE setA)
    Q_PROPERTY(double position READ position WRITE setPosition)
    Q_PROPERTY(QColor color READ color)

public:
    /// Opaque black at position 0.
    ReliefColorEntry() = default;
    ReliefColorEntry(int r, int g, int b, int a, double position);

    int r() const { return m_r; }
    void setR(int r) { m_r = r; }
    int g() const { return m_g; }
    void setG(int g) { m_g = g; }
    int b() const { return m_b; }
    void setB(int b) { m_b = b; }
    int a() const { return m_a; }
    void setA(int a) { m_a = a; }
    double position() const { return m_position; }
    void setPosition(double position) { m_position = position; }

    /// The four channels as a colour (each clamped to 0..255).
    QColor color() const;

    bool operator==(const ReliefColorEntry &other) const;
    bool operator!=(const ReliefColorEntry &other) const { return !(*this == other); }

    /// Registers the meta type with its stream operators and its equality, so that entries
    /// travel in streamed QVariant maps and compare inside them. Safe to call more than once.
    static void registerMetaType();

private:
    int m_r = 0;
    int m_g = 0;
    int m_b = 0;
    int m_a = 255;
    double m_position = 0.0;
};

Q_DECLARE_METATYPE(ReliefColorEntry)

QDataStream &operator<<(QDataStream &stream, const ReliefColorEntry &entry);
QDataStream &operator>>(QDataStream &stream, ReliefColorEntry &entry);
QDebug operator<<(QDebug debug, const ReliefColorEntry &entry);
