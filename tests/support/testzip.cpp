#include "support/testzip.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cstdlib>
#include <cstring>

TestZipEntries testZipEntries(const QStringList &specs, const std::function<QByteArray(const QString &key)> &content)
{
    TestZipEntries entries;
    for (const QString &spec : specs) {
        const QString name = spec.section(QLatin1Char('='), 0, 0);
        const QString key = spec.section(QLatin1Char('='), 1);
        if (key.startsWith(QLatin1String("link:")))
            entries.append({name, key.mid(5).toUtf8(), false, true});
        else
            entries.append({name, content(key), key == QLatin1String("zeros")});
    }
    return entries;
}

bool makeZip(const QString &path, const TestZipEntries &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const TestZipEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        if (entry.name.endsWith(QLatin1Char('/'))) {
            if (zip_dir_add(archive, name.left(name.size() - 1).constData(), ZIP_FL_ENC_UTF_8) < 0) {
                zip_discard(archive);
                return false;
            }
            continue;
        }
        // libzip keeps the buffer until zip_close; hand it a copy it frees itself.
        void *data = std::malloc(size_t(qMax(1, entry.content.size())));
        std::memcpy(data, entry.content.constData(), size_t(entry.content.size()));
        zip_source_t *source = zip_source_buffer(archive, data, zip_uint64_t(entry.content.size()), 1);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (entry.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    return zip_close(archive) == 0;
}

bool forgeDeclaredSize(const QString &path, const QStringList &names, quint32 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    auto read16 = [&bytes](int at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    auto write32 = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    int patched = 0;
    // Local header: name length at 26, name at 30, size at 22. Central record: name length at
    // 28, name at 46, size at 24.
    const QList<std::array<int, 3>> layouts = {{26, 30, 22}, {28, 46, 24}};
    const QList<QByteArray> signatures = {QByteArray("PK\x03\x04", 4), QByteArray("PK\x01\x02", 4)};
    for (int kind = 0; kind < 2; ++kind) {
        for (int at = bytes.indexOf(signatures[kind]); at >= 0; at = bytes.indexOf(signatures[kind], at + 4)) {
            const auto &layout = layouts[kind];
            const QByteArray name = bytes.mid(at + layout[1], read16(at + layout[0]));
            if (names.isEmpty() || names.contains(QString::fromUtf8(name))) {
                write32(at + layout[2], size);
                ++patched;
            }
        }
    }
    file.seek(0);
    return patched > 0 && file.write(bytes) == bytes.size();
}
