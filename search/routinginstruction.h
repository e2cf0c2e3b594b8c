#pragma once

#include <QDataStream>
#include <QGeoCoordinate>
#include <QMetaType>
#include <QString>

/// One step of a route: a manoeuvre at a position, with a text, an icon and the distance
/// that the route service gives for it. A plain value, readable from QML as a gadget and
/// storable in a streamed QVariant (registered as "RoutingInstruction" at start-up).
///
/// Stream record: qint32 version (written as 2), qint32 type, text, icon, position,
/// distance (a double, absent in version 1 records).
class RoutingInstruction
{
    Q_GADGET
    Q_PROPERTY(InstructionType instructionType READ instructionType WRITE setInstructionType)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
    Q_PROPERTY(QGeoCoordinate position READ position WRITE setPosition)
    Q_PROPERTY(double distance READ distance WRITE setDistance)

public:
    enum InstructionType : qint32 {
        RI_TurnLeft = 0,
        RI_TurnRight = 1,
        RI_Unspecified = 2,
    };
    Q_ENUM(InstructionType)

    RoutingInstruction(InstructionType type = RI_Unspecified, const QGeoCoordinate &position = QGeoCoordinate(),
                       const QString &text = QString(), const QString &icon = QString());

    InstructionType instructionType() const { return m_instructionType; }
    void setInstructionType(InstructionType type) { m_instructionType = type; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString icon() const { return m_icon; }
    void setIcon(const QString &icon) { m_icon = icon; }
    QGeoCoordinate position() const { return m_position; }
    void setPosition(const QGeoCoordinate &position) { m_position = position; }
    double distance() const { return m_distance; }
    void setDistance(double distance) { m_distance = distance; }

    bool operator==(const RoutingInstruction &other) const;
    bool operator!=(const RoutingInstruction &other) const { return !(*this == other); }

    /// Registers the meta type with its stream operators, so that instructions travel in
    /// streamed QVariant maps. Safe to call more than once.
    static void registerMetaType();

private:
    InstructionType m_instructionType = RI_Unspecified;
    QString m_text;
    QString m_icon;
    QGeoCoordinate m_position;
    double m_distance = 0.0;
};

Q_DECLARE_METATYPE(RoutingInstruction)

QDataStream &operator<<(QDataStream &stream, const RoutingInstruction &instruction);
QDataStream &operator>>(QDataStream &stream, RoutingInstruction &instruction);
