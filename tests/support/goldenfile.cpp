#include "support/goldenfile.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/testfiles.h"

namespace {

QString unifiedDiff(const QByteArray &expected, const QByteArray &actual)
{
    QTemporaryDir dir;
    const QString expectedPath = dir.filePath(QStringLiteral("expected"));
    const QString actualPath = dir.filePath(QStringLiteral("actual"));
    if (!dir.isValid() || !writeTestFile(expectedPath, expected) || !writeTestFile(actualPath, actual))
        return QStringLiteral("(no diff: temporary files could not be written)");
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), expectedPath, actualPath});
    if (!diff.waitForFinished(10000))
        return QStringLiteral("(no diff: diff did not run)");
    return QString::fromUtf8(diff.readAllStandardOutput());
}

} // namespace

QString hexDump(const QByteArray &data)
{
    QString out;
    for (int offset = 0; offset < data.size(); offset += 16) {
        const QByteArray line = data.mid(offset, 16);
        QString text;
        out += QStringLiteral("%1: ").arg(offset, 6, 16, QLatin1Char('0'));
        for (int i = 0; i < 16; ++i) {
            if (i < line.size()) {
                const uchar byte = uchar(line.at(i));
                out += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0'));
                text += (byte >= 0x20 && byte < 0x7f) ? QLatin1Char(char(byte)) : QLatin1Char('.');
            } else {
                out += QStringLiteral("   ");
            }
        }
        out += text + QLatin1Char('\n');
    }
    return out;
}

bool matchesGoldenFile(const QString &path, const QByteArray &actual, bool binary, QString *report)
{
    QFile golden(path);
    if (!golden.exists()) {
        if (!writeTestFile(path, actual)) {
            *report = QStringLiteral("cannot write the golden file %1").arg(path);
            return false;
        }
        qWarning().noquote() << "golden file written:" << path;
        return true;
    }
    if (!golden.open(QIODevice::ReadOnly)) {
        *report = QStringLiteral("cannot read the golden file %1").arg(path);
        return false;
    }
    const QByteArray expected = golden.readAll();
    if (expected == actual)
        return true;
    const QString actualPath = path + QStringLiteral(".actual");
    writeTestFile(actualPath, actual);
    *report = QStringLiteral("%1 differs (output written to %2):\n%3")
                  .arg(path, actualPath,
                       binary ? unifiedDiff(hexDump(expected).toUtf8(), hexDump(actual).toUtf8())
                              : unifiedDiff(expected, actual));
    return false;
}
