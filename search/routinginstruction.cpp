#include "search/routinginstruction.h"

namespace {
constexpr qint32 STREAM_VERSION = 2;
constexpr qint32 VERSION_WITHOUT_DISTANCE = 1;
} // namespace

RoutingInstruction::RoutingInstruction(InstructionType type, const QGeoCoordinate &position, const QString &text,
                                       const QString &icon)
    : m_instructionType(type)
    , m_text(text)
    , m_icon(icon)
    , m_position(position)
{
}

bool RoutingInstruction::operator==(const RoutingInstruction &other) const
{
    return m_instructionType == other.m_instructionType && m_text == other.m_text && m_icon == other.m_icon
           && m_position == other.m_position && m_distance == other.m_distance;
}

void RoutingInstruction::registerMetaType()
{
    qRegisterMetaType<RoutingInstruction>("RoutingInstruction");
    qRegisterMetaTypeStreamOperators<RoutingInstruction>("RoutingInstruction");
    qRegisterMetaType<QGeoCoordinate>("QGeoCoordinate");
    qRegisterMetaTypeStreamOperators<QGeoCoordinate>("QGeoCoordinate");
}

QDataStream &operator<<(QDataStream &stream, const RoutingInstruction &instruction)
{
    stream << STREAM_VERSION << qint32(instruction.instructionType()) << instruction.text() << instruction.icon()
           << instruction.position() << instruction.distance();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, RoutingInstruction &instruction)
{
    qint32 version = -1;
    qint32 type = RoutingInstruction::RI_Unspecified;
    QString text;
    QString icon;
    QGeoCoordinate position;
    stream >> version >> type >> text >> icon >> position;
    instruction.setInstructionType(static_cast<RoutingInstruction::InstructionType>(type));
    instruction.setText(text);
    instruction.setIcon(icon);
    instruction.setPosition(position);
    if (version != VERSION_WITHOUT_DISTANCE) {
        double distance = 0.0;
        stream >> distance;
        instruction.setDistance(distance);
    }
    return stream;
}

#include "moc_routinginstruction.cpp"
