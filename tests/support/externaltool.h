#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Runs the program with the arguments and waits for it (at most 60 s). True when it ran and
/// exited with 0; output receives its standard output, errors its standard error or the
/// reason it did not run.
bool runExternalTool(const QString &program, const QStringList &arguments, QByteArray *output, QString *errors);
