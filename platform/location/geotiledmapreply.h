#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/location/geotilespec.h"

/// The answer to one tile request of a GeoTileFetcher, once finished: the tile's encoded
/// image as fetched or read, or the image as a source on this machine drew it (handed on
/// unencoded, so that no time goes into compressing it on the way to the screen), or an
/// error. A reply carries the encoded bytes or the drawn image, never both; neither is a
/// tile without content.
///
/// Life: the plugin's getTileImage() creates it without a parent and hands it to the
/// fetcher, which owns it from then on and deletes it from the event loop after it finished.
/// A subclass fills it with setMapImageData()/setMapImageFormat() or setError() and then
/// calls setFinished(true); finished() is emitted exactly once, on the first transition
/// to finished, and never again. abort() is called (GUI thread) when the tile is no
/// longer wanted; a subclass stops its work there and may finish or stay unfinished.
///
/// Whoever handles every reply it owns (the fetcher) sets a finish handler instead of
/// connecting to finished() of each reply: a plain call, with no connection to make and
/// take apart per reply. It is called once, on the first transition to finished, just
/// before finished() is emitted, while its context object lives; it must not delete the
/// reply.
class GeoTiledMapReply : public QObject
{
    Q_OBJECT
public:
    enum Error {
        RE_NoError = 0,
        RE_CommunicationError = 1,
        RE_ParseError = 2,
        RE_UnknownError = 3
    };
    Q_ENUM(Error)

    explicit GeoTiledMapReply(const GeoTileSpec &spec, QObject *parent = nullptr);
    GeoTiledMapReply(Error error, const QString &errorString, QObject *parent = nullptr);
    ~GeoTiledMapReply() override;

    bool isFinished() const { return m_finished; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    /// True when the reply was aborted through abort() of this base.
    bool isAborted() const { return m_aborted; }

    GeoTileSpec tileSpec() const { return m_spec; }
    QByteArray mapImageData() const { return m_imageData; }
    QString mapImageFormat() const { return m_imageFormat; }
    /// The drawn tile; null when the reply carries encoded bytes or nothing.
    QImage mapImage() const { return m_image; }

    /// Stops the request. The base marks the reply aborted and finished (no error, no
    /// data); a subclass that overrides it decides itself when it finishes.
    virtual void abort();

    /// Called as handler(context, reply) when the reply finishes (see the class comment).
    using FinishHandler = void (*)(QObject *context, GeoTiledMapReply *reply);
    /// Sets the finish handler, or clears it with a null handler. A reply that has finished
    /// already never calls it.
    void setFinishHandler(QObject *context, FinishHandler handler);

signals:
    /// Emitted once, when the reply becomes finished.
    void finished();
    /// Emitted by setError() with the error and its text.
    void errorOccurred(GeoTiledMapReply::Error error, const QString &errorString);

protected:
    /// Marks the reply finished; emits finished() on the first transition only.
    void setFinished(bool finished);
    /// Records the error and its text and emits errorOccurred(); does not finish.
    void setError(Error error, const QString &errorString);
    void setMapImageData(const QByteArray &data) { m_imageData = data; }
    void setMapImageFormat(const QString &format) { m_imageFormat = format; }
    void setMapImage(const QImage &image) { m_image = image; }
    void setAborted(bool aborted) { m_aborted = aborted; }

private:
    GeoTileSpec m_spec;
    QPointer<QObject> m_finishContext;
    FinishHandler m_finishHandler = nullptr;
    QByteArray m_imageData;
    QString m_imageFormat;
    QImage m_image;
    QString m_errorString;
    Error m_error = RE_NoError;
    bool m_finished = false;
    bool m_finishedSignalled = false;
    bool m_aborted = false;
};
