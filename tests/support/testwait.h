#pragma once

#include <QTest>

// How long a test waits for a condition to hold: a page to load, a loopback server's answer to
// arrive, a worker to finish. CI runs the tests side by side on two busy cores, with the windows
// drawn by Mesa's software renderer, where such waits take many times as long as on a developer's
// machine; Qt's default of 5 seconds then fails tests that are right. A condition that holds ends
// the wait at once, so a passing test takes no longer for it. The focus waits
// (support/windowfocus.h) use the same limit.
constexpr int TEST_WAIT_MS = 20000;

/// QTRY_VERIFY with the project's limit.
#define TRY_VERIFY(expression) QTRY_VERIFY_WITH_TIMEOUT(expression, TEST_WAIT_MS)

/// QTRY_COMPARE with the project's limit.
#define TRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, TEST_WAIT_MS)
