#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// The outside programs and files by which some tests check our output (GDAL, PROJ's cs2cs,
// gpsbabel, xmllint, PulseAudio's paplay, the map writer, the Font Awesome style sheet, ...).
// scripts/install-deps.sh installs every one of them. Where one is missing, a test is skipped
// with a message on a developer's machine, and fails in CI (the environment variable CI set, as
// .ci/run does), so that no check passes in CI without having run.
namespace requiredtool {

/// Whether the tests run in CI: CI is set to anything but "", "0" or "false".
inline bool inCi()
{
    const QByteArray value = qgetenv("CI").trimmed().toLower();
    return !value.isEmpty() && value != "0" && value != "false";
}

/// The programs of the list that are not on the PATH.
inline QStringList missingPrograms(const QStringList &programs)
{
    QStringList missing;
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    }
    return missing;
}

/// What the test reports when `what` is missing.
inline QByteArray missingMessage(const QString &what)
{
    const QString text = inCi() ? QStringLiteral("%1 is missing: CI must install it (scripts/install-deps.sh)")
                                : QStringLiteral("%1 is missing: skipped (scripts/install-deps.sh installs it)");
    return text.arg(what).toLocal8Bit();
}

} // namespace requiredtool

/// Unless `present` holds, skips the calling test function with a message naming `what` (a
/// QString), or fails it in CI. Only in a test function or initTestCase (it returns from it).
#define REQUIRE_INSTALLED(present, what) \
    do { \
        if (!(present)) { \
            const QByteArray requiredMessage = requiredtool::missingMessage(what); \
            if (requiredtool::inCi()) \
                QFAIL(requiredMessage.constData()); \
            QSKIP(requiredMessage.constData()); \
        } \
    } while (false)

/// REQUIRE_INSTALLED for programs on the PATH, e.g. REQUIRE_TOOLS("gdalwarp", "gdaldem").
#define REQUIRE_TOOLS(...) \
    do { \
        const QStringList missingTools = requiredtool::missingPrograms({__VA_ARGS__}); \
        REQUIRE_INSTALLED(missingTools.isEmpty(), missingTools.join(QStringLiteral(", "))); \
    } while (false)
