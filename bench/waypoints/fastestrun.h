#pragma once

#include <QElapsedTimer>

#include <functional>

/// The shortest of `rounds` runs of work, in milliseconds; prepare runs before each one, untimed.
inline double fastestRun(int rounds, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double best = 0.0;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (round == 0 || ms < best)
            best = ms;
    }
    return best;
}
