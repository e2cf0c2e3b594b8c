#pragma once

#include <QtGlobal>

/// The limits an HttpServer puts on every connection. The defaults suit a server that browsers
/// on the local network reach; tests lower them to reach each limit quickly.
struct HttpServerLimits {
    /// Bytes of the request line and header fields together; beyond it the answer is 431.
    int maxHeadSize = 16 * 1024;
    /// Header fields of one request; beyond it the answer is 431.
    int maxHeaderCount = 100;
    /// A request body kept in memory (no body device set); beyond it the answer is 413.
    qint64 maxBodySize = 1024 * 1024;
    /// Time from the moment a connection is ready for a request until its head is complete.
    int headTimeoutMs = 30000;
    /// Time without any traffic while the connection waits for its client; then it is closed.
    int idleTimeoutMs = 30000;
    /// Time from accepting a connection until its first request line has been read (the
    /// parser has moved on to the header fields or the end of the head); then it is closed. A
    /// peer that opens connections and sends next to nothing loses them long before the head
    /// time-out.
    int requestLineTimeoutMs = 5000;
    /// Open connections per server; a connection beyond it is closed at once.
    int maxConnections = 32;
    /// Open connections from one peer address (an IPv4 address mapped into IPv6 counts as that
    /// IPv4 address); a further one from it is closed at once, so that one peer cannot take
    /// every connection of the server.
    int maxConnectionsPerPeer = 8;
    /// After a response that closes the connection, unread input is drained for at most this
    /// long, so that the client reads the response before the connection goes away.
    int lingerTimeoutMs = 2000;
};
