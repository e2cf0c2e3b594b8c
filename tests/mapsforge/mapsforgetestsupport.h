#pragma once

#include <QBuffer>
#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

/// Collects the messages of the Mapsforge logging category ("vordanthis.mapsforge") while it
/// lives, so that tests compare them as texts; other messages go on to the previous handler.
/// One recorder at a time, on the test's thread.
class MapsforgeWarnings
{
public:
    MapsforgeWarnings()
    {
        messages().clear();
        previous() = qInstallMessageHandler(&handle);
    }
    ~MapsforgeWarnings() { qInstallMessageHandler(previous()); }
    MapsforgeWarnings(const MapsforgeWarnings &) = delete;
    MapsforgeWarnings &operator=(const MapsforgeWarnings &) = delete;

    /// The messages so far; the recorder starts empty again.
    QStringList take()
    {
        const QStringList result = messages();
        messages().clear();
        return result;
    }

private:
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "vordanthis.mapsforge") == 0) {
            messages().append(message);
            return;
        }
        if (previous())
            previous()(type, context, message);
    }
};

/// The bytes of a map as a read-only file: like a file, and unlike a plain QBuffer, it may be
/// positioned beyond its end, where reads give nothing.
class MapBytes : public QBuffer
{
public:
    explicit MapBytes(const QByteArray &data, QIODevice::OpenMode mode = QIODevice::ReadOnly)
    {
        setData(data);
        open(mode);
    }
    bool seek(qint64 position) override
    {
        return position > size() ? QIODevice::seek(position) : QBuffer::seek(position);
    }
};
