#pragma once

#include <QHostAddress>
#include <QTcpServer>

// The loopback addresses the tests of servers listen and connect on. A machine may have no IPv6
// loopback (a container with IPv6 switched off); the program's servers then serve IPv4 alone,
// and a check that needs ::1 skips with NO_IPV6_LOOPBACK while the rest of its test runs.

/// Whether this machine's loopback has the IPv6 address ::1 to listen and connect on.
inline bool hasIpv6Loopback()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHostIPv6, 0);
}

/// What a check that needs ::1 skips with where the machine has none.
inline constexpr const char *NO_IPV6_LOOPBACK = "this machine's loopback has no IPv6 address (::1)";
