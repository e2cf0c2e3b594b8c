#include "elevation/reliefcolorentry.h"

#include <QDebug>
#include <QtGlobal>

namespace {

// Keeps the stream's floating-point precision and restores it when the record is done.
class DoublePrecisionScope
{
public:
    explicit DoublePrecisionScope(QDataStream &stream)
        : m_stream(stream)
        , m_precision(stream.floatingPointPrecision())
    {
        m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }
    ~DoublePrecisionScope() { m_stream.setFloatingPointPrecision(m_precision); }

private:
    QDataStream &m_stream;
    const QDataStream::FloatingPointPrecision m_precision;
};

int channel(int value)
{
    return qBound(0, value, 255);
}

} // namespace

ReliefColorEntry::ReliefColorEntry(int r, int g, int b, int a, double position)
    : m_r(r)
    , m_g(g)
    , m_b(b)
    , m_a(a)
    , m_position(position)
{
}

QColor ReliefColorEntry::color() const
{
    return QColor(channel(m_r), channel(m_g), channel(m_b), channel(m_a));
}

bool ReliefColorEntry::operator==(const ReliefColorEntry &other) const
{
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b && m_a == other.m_a
           && m_position == other.m_position;
}

void ReliefColorEntry::registerMetaType()
{
    qRegisterMetaType<ReliefColorEntry>("ReliefColorEntry");
    qRegisterMetaTypeStreamOperators<ReliefColorEntry>("ReliefColorEntry");
    if (!QMetaType::hasRegisteredComparators<ReliefColorEntry>())
        QMetaType::registerEqualsComparator<ReliefColorEntry>();
}

QDataStream &operator<<(QDataStream &stream, const ReliefColorEntry &entry)
{
    DoublePrecisionScope precision(stream);
    stream << qint32(entry.r()) << qint32(entry.g()) << qint32(entry.b()) << qint32(entry.a()) << entry.position();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ReliefColorEntry &entry)
{
    DoublePrecisionScope precision(stream);
    qint32 r = 0;
    qint32 g = 0;
    qint32 b = 0;
    qint32 a = 255;
    double position = 0.0;
    stream >> r >> g >> b >> a >> position;
    if (stream.status() != QDataStream::Ok) {
        entry = ReliefColorEntry();
        return stream;
    }
    entry = ReliefColorEntry(r, g, b, a, position);
    return stream;
}

QDebug operator<<(QDebug debug, const ReliefColorEntry &entry)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "ReliefColorEntry(" << entry.r() << ", " << entry.g() << ", " << entry.b() << ", " << entry.a()
                    << " @ " << entry.position() << ')';
    return debug;
}

#include "moc_reliefcolorentry.cpp"
