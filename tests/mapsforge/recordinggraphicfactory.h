#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"

/// The Qt graphic factory, recording which theme images are asked of it and what the images
/// made (scaled copies included) take while they live; tests of theme image loading share it.
class RecordingGraphicFactory : public QMFGraphicFactory
{
public:
    struct Call {
        QString kind;
        QString fileName;
        bool open;
        float scaleFactor;
        int width;
        int height;
        int percent;
        int hash;
    };

    QFile *findResourceFile(const QString &relativePathPrefix, const QString &src) override
    {
        ++findCalls;
        return QMFGraphicFactory::findResourceFile(relativePathPrefix, src);
    }
    QSharedPointer<MFBitmap> createResourceBitmap(QIODevice *stream, float scaleFactor, int width, int height,
                                                  int percent, int hash) override
    {
        record(QStringLiteral("raster"), stream, scaleFactor, width, height, percent, hash);
        return keep(QMFGraphicFactory::createResourceBitmap(stream, scaleFactor, width, height, percent, hash));
    }
    QSharedPointer<MFBitmap> renderSvg(QIODevice *stream, float scaleFactor, int width, int height, int percent,
                                       int hash) override
    {
        record(QStringLiteral("svg"), stream, scaleFactor, width, height, percent, hash);
        return keep(QMFGraphicFactory::renderSvg(stream, scaleFactor, width, height, percent, hash));
    }
    /// Scaled copies count among the images made, without a call.
    QSharedPointer<MFBitmap> createScaledBitmap(const QSharedPointer<MFBitmap> &bitmap, int width, int height) override
    {
        return keep(QMFGraphicFactory::createScaledBitmap(bitmap, width, height));
    }

    /// Bytes (4 a pixel) of the theme images made here that someone still holds.
    qint64 liveImageBytes() const
    {
        qint64 bytes = 0;
        for (const QWeakPointer<MFBitmap> &made : m_made) {
            if (const QSharedPointer<MFBitmap> bitmap = made.toStrongRef())
                bytes += 4 * qint64(bitmap->getWidth()) * bitmap->getHeight();
        }
        return bytes;
    }

    int findCalls = 0;
    QList<Call> calls;

private:
    QSharedPointer<MFBitmap> keep(const QSharedPointer<MFBitmap> &bitmap)
    {
        m_made.append(bitmap);
        return bitmap;
    }

    void record(const QString &kind, QIODevice *stream, float scaleFactor, int width, int height, int percent, int hash)
    {
        const auto *file = qobject_cast<QFile *>(stream);
        calls.append({kind, file ? file->fileName() : QString(), stream && stream->isOpen(), scaleFactor, width, height,
                      percent, hash});
    }

    QList<QWeakPointer<MFBitmap>> m_made;
};
