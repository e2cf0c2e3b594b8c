#pragma once

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "support/testwait.h"

// The tests share one virtual display, whose keyboard focus only one window holds; programs
// run in parallel on it may take the focus away from a test's window (which then also clears
// the active focus of its items). These ask for it again until it holds.

/// Asks for the keyboard focus for the window until `hasFocus` holds or the time is up;
/// whether it holds.
template<typename Predicate>
bool takeKeyboardFocusUntil(QWindow *window, Predicate hasFocus, int timeoutMs = TEST_WAIT_MS)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!hasFocus()) {
        if (deadline.hasExpired())
            return false;
        window->requestActivate();
        if (QTest::qWaitFor(hasFocus, 1000))
            return true;
    }
    return true;
}

/// The same until the window itself is the focus window (a window whose transient child
/// has the focus counts as active, but is not the focus window).
inline bool takeWindowFocus(QWindow *window, int timeoutMs = TEST_WAIT_MS)
{
    return takeKeyboardFocusUntil(
        window, [window] { return QGuiApplication::focusWindow() == window; }, timeoutMs);
}

/// The same until the window is active (itself or through a transient child that has the
/// focus).
inline bool takeWindowActivation(QWindow *window, int timeoutMs = TEST_WAIT_MS)
{
    return takeKeyboardFocusUntil(
        window, [window] { return window->isActive(); }, timeoutMs);
}
