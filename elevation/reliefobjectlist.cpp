#include "elevation/reliefobjectlist.h"

#include <QDir>
#include <QFile>
#include <QList>

#include "elevation/elevationlogging.h"

namespace {

const char *const SCHEME_FOLDER = ":/data/relief";
constexpr qint64 MAX_SCHEME_BYTES = 64 * 1024;
constexpr int MAX_SCHEME_STOPS = 256;
constexpr int FIELDS_PER_LINE = 5;

} // namespace

// Registers the compiled-in scheme files of this static library once, on first use from any
// thread (function-local statics are initialised exactly once).
static void initReliefResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(relief);
        return true;
    }();
    Q_UNUSED(registered)
}

ReliefObjectList::ReliefObjectList(QObject *parent)
    : QQmlObjectListModel<ReliefObject>(parent)
{
    initReliefResources();
    QList<ReliefObject *> schemes{new ReliefObject(this, defaultEntries())};
    const QDir folder(QString::fromLatin1(SCHEME_FOLDER));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcElevation) << "Relief scheme not readable:" << file.fileName();
            continue;
        }
        const QVector<ReliefColorEntry> entries = parseScheme(file.read(MAX_SCHEME_BYTES), file.fileName());
        if (entries.isEmpty()) {
            qCWarning(lcElevation) << "Relief scheme without stops:" << file.fileName();
            continue;
        }
        schemes.append(new ReliefObject(this, entries));
    }
    append(schemes);
}

ReliefObjectList::~ReliefObjectList() = default;

QVector<ReliefColorEntry> ReliefObjectList::defaultEntries()
{
    return {ReliefColorEntry(0, 0, 255, 255, 0.0), ReliefColorEntry(0, 255, 0, 255, 0.5),
            ReliefColorEntry(255, 0, 0, 255, 1.0)};
}

QVector<ReliefColorEntry> ReliefObjectList::parseScheme(const QByteArray &text, const QString &source)
{
    QVector<ReliefColorEntry> entries;
    const QList<QByteArray> lines = text.left(MAX_SCHEME_BYTES).split('\n');
    int lineNumber = 0;
    for (const QByteArray &rawLine : lines) {
        ++lineNumber;
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (entries.size() >= MAX_SCHEME_STOPS) {
            qCWarning(lcElevation).nospace()
                << "Relief scheme " << source << ": more than " << MAX_SCHEME_STOPS << " stops, the rest is ignored";
            break;
        }
        const QList<QByteArray> fields = line.split(';');
        bool ok = fields.size() == FIELDS_PER_LINE;
        const double percent = ok ? fields.at(0).trimmed().toDouble(&ok) : 0.0;
        ok = ok && percent >= 0.0 && percent <= 100.0;
        int channels[4] = {0, 0, 0, 255};
        for (int i = 0; ok && i < 4; ++i) {
            channels[i] = fields.at(i + 1).trimmed().toInt(&ok);
            ok = ok && channels[i] >= 0 && channels[i] <= 255;
        }
        if (!ok) {
            qCWarning(lcElevation).nospace() << "Relief scheme " << source << ", line " << lineNumber
                                             << ": not \"percent;red;green;blue;alpha\", skipped";
            continue;
        }
        entries.append(ReliefColorEntry(channels[0], channels[1], channels[2], channels[3], percent / 100.0));
    }
    return entries;
}

#include "moc_reliefobjectlist.cpp"
