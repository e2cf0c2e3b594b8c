// The main of a fuzz target built without libFuzzer (a compiler other than clang): runs every
// input the command line names once through LLVMFuzzerTestOneInput, taking the arguments as
// libFuzzer does. An argument that starts with "-" is an option: "-max_len=N" cuts longer inputs
// to N bytes, the others are ignored. Every other argument is a file, or a folder whose files,
// subfolders included, are read in the order of their paths. Fails when it found no input at
// all, so that a seed folder that went missing does not pass unseen.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QStringList inputsOf(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    const QString maxLengthOption = QStringLiteral("-max_len=");
    qint64 maxLength = 0;
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(maxLengthOption))
            maxLength = argument.mid(maxLengthOption.size()).toLongLong();
        else if (!argument.startsWith(QLatin1Char('-')))
            inputs += inputsOf(argument);
    }
    for (const QString &path : qAsConst(inputs)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray input = maxLength > 0 ? file.read(maxLength) : file.readAll();
        std::fprintf(stderr, "Running %s (%d bytes)\n", qPrintable(path), input.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no input found\n");
        return 1;
    }
    std::fprintf(stderr, "Ran %d inputs\n", int(inputs.size()));
    return 0;
}
