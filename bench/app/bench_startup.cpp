// Start-up of the program against a bare Qt Quick window (bench/app/barewindow: a window with a
// page and a dialog, opened on a first start as the program opens its settings dialog then),
// started in pairs on the same display, each with a HOME of its own. For a first start the
// program gets a fresh HOME (it creates its settings, folders and main database); for a warm
// start it gets the HOME of an earlier start. At the first frame of the
// main window ("main window shown" on the log) the benchmark takes the time since the start, the
// process's CPU time (/proc/PID/stat) and its peak resident memory (VmHWM), then ends it with
// SIGTERM. Prints the medians of PAIRS pairs and their ratios. Goals: first frame of a first
// start within 1.5x of the bare window, of a warm start within 1.2x, peak memory within 1.3x.
// Exits 1 when one is missed. Needs a display (xvfb-run).
// Usage: bench_startup [program]   (default: the program of this build; another build's binary
// compares an older state against the same bare window)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/testpaths.h"

namespace {

constexpr int PAIRS = 5;
constexpr int FIRST_FRAME_TIMEOUT_MS = 60000;

struct Sample {
    double firstFrameMs = 0.0;
    double cpuMs = 0.0;
    double peakMiB = 0.0;
};

double cpuMsOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray text = file.readAll();
    // The command name in parentheses may hold spaces: fields are counted after its end.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double peakMiBOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

// Starts binary with home as its HOME and measures it at its first frame; false when it
// showed none in time.
bool measure(const QString &binary, const QString &home, Sample *sample, const QStringList &arguments = {})
{
    QDir(home).mkpath(QStringLiteral(".run"));
    QFile::setPermissions(home + QStringLiteral("/.run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.run"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vordanthis.app.info=true"));
    // The first start shows the OpenStreetMap map: its tiles are asked of a closed port here.
    env.insert(QStringLiteral("VORDANTHIS_TEST_OSM_TILE_SERVER"), QStringLiteral("http://127.0.0.1:9"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(binary, arguments);
    if (!process.waitForStarted(10000))
        return false;
    QByteArray output;
    while (!output.contains("main window shown") && clock.elapsed() < FIRST_FRAME_TIMEOUT_MS
           && process.state() == QProcess::Running) {
        process.waitForReadyRead(2);
        output += process.readAll();
    }
    const bool shown = output.contains("main window shown");
    if (shown) {
        sample->firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
        sample->cpuMs = cpuMsOf(process.processId());
        sample->peakMiB = peakMiBOf(process.processId());
    } else {
        QTextStream(stderr) << binary << " showed no window:\n" << output << Qt::endl;
    }
    process.terminate();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return shown;
}

QString programBinary()
{
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? arguments.at(1) : testpaths::build(VORDANTHIS_BINARY);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Medians {
    double firstFrameMs;
    double cpuMs;
    double peakMiB;
};

Medians mediansOf(const std::vector<Sample> &samples)
{
    std::vector<double> frames, cpu, peak;
    for (const Sample &s : samples) {
        frames.push_back(s.firstFrameMs);
        cpu.push_back(s.cpuMs);
        peak.push_back(s.peakMiB);
    }
    return {median(frames), median(cpu), median(peak)};
}

// Runs PAIRS pairs (the order alternates) and prints the medians and ratios; false when a start failed.
bool runPairs(const QString &title, bool warm, Medians *program, Medians *bare)
{
    std::vector<Sample> programSamples, bareSamples;
    // The program opens its settings dialog on a first start only; the bare window does alike.
    const QStringList bareArguments = warm ? QStringList() : QStringList{QStringLiteral("--open-dialog")};
    QTemporaryDir warmProgramHome, warmBareHome;
    if (warm) {
        Sample ignored;
        if (!measure(programBinary(), warmProgramHome.path(), &ignored)
            || !measure(testpaths::build(BAREWINDOW_BINARY), warmBareHome.path(), &ignored))
            return false;
    }
    for (int pair = 0; pair < PAIRS; ++pair) {
        QTemporaryDir programHome, bareHome;
        const QString programPath = warm ? warmProgramHome.path() : programHome.path();
        const QString barePath = warm ? warmBareHome.path() : bareHome.path();
        Sample p, b;
        const bool ok = pair % 2 == 0
                            ? measure(testpaths::build(BAREWINDOW_BINARY), barePath, &b, bareArguments)
                                  && measure(programBinary(), programPath, &p)
                            : measure(programBinary(), programPath, &p)
                                  && measure(testpaths::build(BAREWINDOW_BINARY), barePath, &b, bareArguments);
        if (!ok)
            return false;
        programSamples.push_back(p);
        bareSamples.push_back(b);
    }
    *program = mediansOf(programSamples);
    *bare = mediansOf(bareSamples);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << title << " (median of " << PAIRS << " pairs)\n"
        << "  first frame: program " << program->firstFrameMs << " ms, bare window " << bare->firstFrameMs
        << " ms, ratio ";
    out.setRealNumberPrecision(2);
    out << program->firstFrameMs / bare->firstFrameMs << "\n";
    out.setRealNumberPrecision(1);
    out << "  CPU at first frame: program " << program->cpuMs << " ms, bare window " << bare->cpuMs << " ms, ratio ";
    out.setRealNumberPrecision(2);
    out << (bare->cpuMs > 0 ? program->cpuMs / bare->cpuMs : 0.0) << "\n";
    out.setRealNumberPrecision(1);
    out << "  peak memory: program " << program->peakMiB << " MiB, bare window " << bare->peakMiB << " MiB, ratio ";
    out.setRealNumberPrecision(2);
    out << program->peakMiB / bare->peakMiB << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Medians firstProgram{}, firstBare{}, warmProgram{}, warmBare{};
    if (!runPairs(QStringLiteral("First start"), false, &firstProgram, &firstBare)
        || !runPairs(QStringLiteral("Warm start"), true, &warmProgram, &warmBare))
        return 2;
    const bool met = firstProgram.firstFrameMs <= 1.5 * firstBare.firstFrameMs
                     && warmProgram.firstFrameMs <= 1.2 * warmBare.firstFrameMs
                     && firstProgram.peakMiB <= 1.3 * firstBare.peakMiB
                     && warmProgram.peakMiB <= 1.3 * warmBare.peakMiB;
    QTextStream(stdout) << (met ? "Goals met" : "Goals missed")
                        << " (first frame: first start 1.5x, warm start 1.2x; peak memory 1.3x)" << Qt::endl;
    return met ? 0 : 1;
}
