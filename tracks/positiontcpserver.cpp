#include "tracks/positiontcpserver.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <limits>

#include "tracks/trackslogging.h"
#include "tracks/webserverlocationsource.h"

namespace {

const char *const STATUS_OK = "HTTP/1.0 200 Ok";
const char *const HEADER_LINES = "Content-Type: application/json; charset=\"utf-8\"\r\n"
                                 "Access-Control-Allow-Origin: *\r\n"
                                 "\r\n";
const char *const MISSING_FIELDS_TEXT = "One or multiple of the required fields 'lat', 'lon', or 'ts' are missing.";
const char *const WRONG_TOKEN_TEXT = "Missing or wrong token.";
const char *const NOT_STORED_TEXT = "The position could not be saved.";
// The socket buffers a little more than one request line, so a client that sends without
// end never makes it grow.
const qint64 READ_BUFFER_SIZE = 2 * PositionTcpServer::MaxRequestLine;

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray errorBody(int code, const char *message)
{
    return jsonText({{QStringLiteral("error"), code},
                     {QStringLiteral("error_message"), QString::fromLatin1(message)},
                     {QStringLiteral("result"), QStringLiteral("error")}});
}

/// Compares in a time that depends on the expected length only, not on where the texts differ.
bool sameSecret(const QByteArray &given, const QByteArray &expected)
{
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (int i = 0; i < expected.size(); ++i)
        difference |= uchar(expected.at(i)) ^ uchar(i < given.size() ? given.at(i) : 0);
    return difference == 0;
}

/// The key-value pairs of a query: pieces between "&" with exactly one "="; keys in lower
/// case, values as sent (no percent-decoding); a later key replaces an earlier one.
QHash<QString, QString> queryValues(const QString &query)
{
    QHash<QString, QString> values;
    const QStringList pieces = query.split(QLatin1Char('&'), Qt::KeepEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList pair = piece.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (pair.size() == 2)
            values.insert(pair.at(0).toLower(), pair.at(1));
    }
    return values;
}

/// A finite decimal number with a dot as separator; false when absent or not a number.
bool numberValue(const QHash<QString, QString> &values, const QString &key, double *number)
{
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        return false;
    bool ok = false;
    *number = it->toDouble(&ok);
    return ok && std::isfinite(*number);
}

/// Whole seconds since 1970 as milliseconds; false when absent, not an integer or too large.
bool timeValue(const QHash<QString, QString> &values, qint64 *milliseconds)
{
    const auto it = values.constFind(QStringLiteral("ts"));
    if (it == values.constEnd())
        return false;
    bool ok = false;
    const qint64 seconds = it->toLongLong(&ok);
    const qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    if (!ok || seconds > limit || seconds < -limit)
        return false;
    *milliseconds = seconds * 1000;
    return true;
}

struct Request {
    enum Outcome {
        NotGet,
        Forbidden,
        MissingFields,
        Accepted
    };
    Outcome outcome = NotGet;
    QGeoPositionInfo position;
};

/// Reads one request line (without its line feed); token is the one asked for, or empty.
Request parseRequestLine(const QByteArray &line, const QString &token)
{
    static const QRegularExpression separators(QStringLiteral("[ \r\n][ \r\n]*"));
    Request request;
    const int zero = line.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? line : line.left(zero));
    const QStringList parts = text.split(separators, Qt::KeepEmptyParts);
    if (parts.size() < 2 || parts.at(0) != QLatin1String("GET"))
        return request;

    const QString &target = parts.at(1);
    const int queryStart = target.indexOf(QLatin1Char('?'));
    const QHash<QString, QString> values = queryValues(queryStart < 0 ? QString() : target.mid(queryStart + 1));
    if (!token.isEmpty() && !sameSecret(values.value(QStringLiteral("token")).toUtf8(), token.toUtf8())) {
        request.outcome = Request::Forbidden;
        return request;
    }

    double latitude = 0;
    double longitude = 0;
    qint64 milliseconds = 0;
    // A position off the globe counts as missing, as a value that is not a number does.
    if (queryStart < 0 || !numberValue(values, QStringLiteral("lat"), &latitude)
        || !numberValue(values, QStringLiteral("lon"), &longitude) || !timeValue(values, &milliseconds)
        || std::abs(latitude) > 90 || std::abs(longitude) > 180) {
        request.outcome = Request::MissingFields;
        return request;
    }

    QGeoCoordinate coordinate(latitude, longitude);
    double value = 0;
    if (numberValue(values, QStringLiteral("alt"), &value))
        coordinate.setAltitude(value);
    request.position.setTimestamp(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC));
    const std::pair<const char *, QGeoPositionInfo::Attribute> attributes[] = {
        {"hacc", QGeoPositionInfo::HorizontalAccuracy},
        {"vacc", QGeoPositionInfo::VerticalAccuracy},
        {"dir", QGeoPositionInfo::Direction},
        {"speed", QGeoPositionInfo::GroundSpeed},
    };
    for (const auto &attribute : attributes) {
        if (numberValue(values, QLatin1String(attribute.first), &value))
            request.position.setAttribute(attribute.second, value);
    }
    request.position.setCoordinate(coordinate);
    request.outcome = Request::Accepted;
    return request;
}

/// The length of the first line in head without its line end; -1 while no line feed has come.
int firstLineLength(const QByteArray &head)
{
    const int lineFeed = head.indexOf('\n');
    if (lineFeed < 0)
        return -1;
    return lineFeed > 0 && head.at(lineFeed - 1) == '\r' ? lineFeed - 1 : lineFeed;
}

} // namespace

PositionTcpServer::PositionTcpServer(WebserverLocationSource *source, QObject *parent)
    : QTcpServer(parent)
    , m_source(source)
{
}

PositionTcpServer::~PositionTcpServer() = default;

bool PositionTcpServer::listenOnPort(quint16 port)
{
    return listen(QHostAddress::Any, port);
}

void PositionTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (m_clients.size() >= MaxConnections) {
        qCWarning(lcTracks) << "Location webserver: too many connections; one refused";
        socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite);
        dropClient(socket);
        return;
    }
    m_clients.insert(socket);
    connect(socket, &QObject::destroyed, this, [this, socket]() { m_clients.remove(socket); });
    connect(socket, &QTcpSocket::readyRead, this, &PositionTcpServer::readClientData);
    connect(socket, &QTcpSocket::disconnected, this, &PositionTcpServer::discardClient);
    socket->setReadBufferSize(READ_BUFFER_SIZE);
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        socket->deleteLater();
        return;
    }
    auto *idleTimer = new QTimer(socket);
    idleTimer->setSingleShot(true);
    connect(idleTimer, &QTimer::timeout, this, [this, socket]() { dropClient(socket); });
    idleTimer->start(m_idleTimeoutMs);
}

void PositionTcpServer::readClientData()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !socket->isOpen())
        return;
    const QByteArray head = socket->peek(MaxRequestLine + 2);
    const int lineLength = firstLineLength(head);
    if (lineLength > MaxRequestLine || (lineLength < 0 && head.size() >= MaxRequestLine + 2)) {
        qCWarning(lcTracks) << "Location webserver: request line too long; connection closed";
        dropClient(socket);
        return;
    }
    if (lineLength < 0)
        return;
    const QByteArray line = socket->read(head.indexOf('\n') + 1);

    const QString token = m_source ? m_source->requiredToken() : QString();
    const Request request = parseRequestLine(line.left(lineLength), token);
    switch (request.outcome) {
    case Request::NotGet:
        return;
    case Request::Forbidden:
        answer(socket, STATUS_OK, errorBody(-2, WRONG_TOKEN_TEXT));
        return;
    case Request::MissingFields:
        answer(socket, STATUS_OK, errorBody(-1, MISSING_FIELDS_TEXT));
        return;
    case Request::Accepted:
        // Passed on before the answer: while recording, the point is stored before the client
        // gets its "ok", and a point that could not be stored gets an error.
        if (m_source && !m_source->updateGeoPosition(request.position)) {
            answer(socket, STATUS_OK, errorBody(-3, NOT_STORED_TEXT));
            return;
        }
        answer(socket, STATUS_OK, jsonText({{QStringLiteral("result"), QStringLiteral("ok")}}));
        return;
    }
}

void PositionTcpServer::discardClient()
{
    if (QObject *socket = sender())
        socket->deleteLater();
}

void PositionTcpServer::answer(QTcpSocket *socket, const QByteArray &statusLine, const QByteArray &body)
{
    socket->write(statusLine + "\r\n" + HEADER_LINES + body);
    // close() sends what is buffered before the connection ends; disconnected() then releases
    // the socket, or it is released here when it has already ended.
    socket->close();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void PositionTcpServer::dropClient(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

#include "moc_positiontcpserver.cpp"
