#pragma once

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

/// The network access managers of the process, each created without parent on first use; they
/// belong to the thread that asks first, which is the GUI thread. The application object's
/// destructor deletes them (aborting the transfers still running) and ends their threads; a
/// later call makes new ones. Made while there is no application object, they are never deleted.
///
/// Every request they send asks for "Accept-Encoding: identity", whatever the caller set, so
/// that answers arrive as they are counted: Qt inflates gzip and deflate bodies only when it
/// offered them itself, and a small compressed body could inflate to gigabytes before any byte
/// limit of ours sees it. An answer that arrives encoded all the same is refused by its reader
/// (hasContentEncoding()).

/// The shared manager: the downloaders and the background queue send through it.
QNetworkAccessManager *getSharedNetworkAccessManager();
/// Whether the shared manager exists already.
bool hasSharedNetworkAccessManager();

/// The manager for transfers to the origin (scheme, host and port) of url, one per origin, each
/// with an HTTP thread of its own; the tile fetcher sends through these. Qt reads the head of an
/// answer byte by byte, without a limit, on its HTTP thread, and takes an abort only once no
/// byte is waiting: a server that sends a head without end holds that thread for as long as it
/// sends. So it holds up the transfers of its own origin only. Beyond MAX_ORIGIN_MANAGERS
/// origins, the further ones share one more manager.
QNetworkAccessManager *getOriginNetworkAccessManager(const QUrl &url);
constexpr int MAX_ORIGIN_MANAGERS = 32;

/// Whether the answer carries a content encoding other than "identity": its body is not the
/// resource itself but a compressed form that nothing here inflates.
bool hasContentEncoding(const QNetworkReply *reply);
