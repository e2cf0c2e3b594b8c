#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QVariantMap>

class DataDownloader;
class QObject;

/// What the program's own server (live tracking and track sharing) needs alike from its
/// clients: the base address and its field, the track-creation request with the access word,
/// the downloader of a request that carries it, and the reading of a track-creation reply. A
/// service passes its own option map, whose "vd_host" and "vd_accesstoken" set the address
/// (there is no built-in one) and override the built-in access word (OnlineServiceTable). GUI
/// thread only.
namespace OwnServer {

/// The longest reply to a request that carries the access word, in bytes.
constexpr qlonglong MAX_REPLY_BYTES = 64 * 1024;

/// The server's base address, ending in "/": the options' "vd_host" when it is https (or
/// http to this machine, the tests' loopback server); empty while it is not set or not usable,
/// and then the service sends nothing.
QString baseAddress(const QVariantMap &options);

/// The options' address as stored, for its field.
QString storedAddress(const QVariantMap &options);
/// The options with the address set to address; a new address drops the tokens and the access
/// word, which belonged to the old host (GlobalSettings::withAddress).
QVariantMap withAddress(const QVariantMap &options, const QString &address);

/// A GET or POST request to address with the "accesstoken" header (the options'
/// "vd_accesstoken" when usable as a header value, else the built-in word) and the operating
/// system's product name as User-Agent. logPrefix names the caller in the one warning.
QNetworkRequest accessRequest(const QByteArray &encodedAddress, const QVariantMap &options, const char *logPrefix);

/// A downloader, child of parent, for one request that carries a credential: replies up to
/// MAX_REPLY_BYTES, redirects only within the server's origin.
DataDownloader *createDownloader(QObject *parent);

/// A track-creation reply as the server sent it; the callers decide what counts.
struct TrackCreationReply {
    bool decoded = false;   ///< false: no JSON document (logged, without the reply's text)
    bool refused = false;   ///< the reply holds "error"
    QString error;          ///< the text of "error"
    bool hasTokens = false; ///< the reply holds both "user" and "track"
    QString user;           ///< the text of "user"; empty when missing or no text
    QString track;          ///< the text of "track"; empty when missing or no text
};

TrackCreationReply readTrackCreationReply(const QByteArray &data);

} // namespace OwnServer
