#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/testpaths.h"

// Elevation files for the tests, written by the fixture script tests/data/elevation/make_hgt.py
// (see its help for the patterns).
namespace elevationtest {

/// Writes one file; returns false (with the script's errors on stderr) when it fails.
inline bool makeHgt(const QString &path, const QStringList &arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(VORDANTHIS_PYTHON),
                 QStringList{testpaths::source(VORDANTHIS_TEST_DATA "/elevation/make_hgt.py"), path} + arguments);
    return script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

/// Writes several files in one run of the script: one argument list per file, each led by
/// its path.
inline bool makeHgtFiles(const QList<QStringList> &files)
{
    QByteArray lines;
    for (const QStringList &arguments : files) {
        QStringList quoted;
        for (const QString &argument : arguments)
            quoted << QLatin1Char('\'') + argument + QLatin1Char('\'');
        lines += quoted.join(QLatin1Char(' ')).toUtf8() + '\n';
    }
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(VORDANTHIS_PYTHON),
                 {testpaths::source(VORDANTHIS_TEST_DATA "/elevation/make_hgt.py"), QStringLiteral("--batch")});
    if (!script.waitForStarted())
        return false;
    script.write(lines);
    script.closeWriteChannel();
    return script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

} // namespace elevationtest
